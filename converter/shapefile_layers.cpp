/*
 * Maps each Layer to its file title, shapelib shape type and TIPO value through one table, and a
 * name back to its Layer.
 */
#include "converter/shapefile_layers.h"

#include <array>

#include <shapefil.h>

namespace quarvex {

namespace {

// Indexed by the enum's value, so the rows must keep Layer's order. Testi and Fiduciali share
// TIPO.
constexpr std::array<LayerInfo, kLayerCount> kLayers{{
    {"foglio", SHPT_POLYGON, "FOGLIO"},
    {"strade", SHPT_POLYGON, "STRADE"},
    {"acque", SHPT_POLYGON, "ACQUE"},
    {"fabbricati", SHPT_POLYGON, "FABBRICATI"},
    {"particelle", SHPT_POLYGON, "PARTICELLE"},
    {"lineeVarie", SHPT_ARC, "LINEE VARIE"},
    {"testi", SHPT_POINT, "TESTI"},
    {"fiduciali", SHPT_POINT, "TESTI"},
    {"simboli", SHPT_POINT, "SIMBOLI"},
}};

}  // namespace

const LayerInfo& InfoOf(Layer layer) { return kLayers[static_cast<std::size_t>(layer)]; }

// Compares exactly, with case, against the table's names.
Layer LayerNamed(std::string_view name) {
    for (std::size_t i = 0; i < kLayerCount; ++i) {
        if (name == kLayers[i].name) return static_cast<Layer>(i);
    }
    return Layer::Particelle;
}

}  // namespace quarvex
