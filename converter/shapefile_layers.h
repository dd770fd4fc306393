// The nine layers of a shapefile set, in their order of creation.
#pragma once

#include <cstddef>
#include <string_view>

namespace quarvex {

enum class Layer { Foglio, Strade, Acque, Fabbricati, Particelle, LineeVarie, Testi, Fiduciali, Simboli };

inline constexpr std::size_t kLayerCount = 9;

struct LayerInfo {
    const char* name;   // the file title of the layer's three files
    int shapeType;      // shapelib's SHPT_ value
    const char* tipo;   // the TIPO value of every row
};

const LayerInfo& InfoOf(Layer layer);

// The layer whose name this is (a category table's shapefile layer); Particelle when none is.
Layer LayerNamed(std::string_view name);

}  // namespace quarvex
