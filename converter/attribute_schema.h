// The attribute tables of a shapefile set: their fields, and one row's values.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include <shapefil.h>

#include "converter/shapefile_layers.h"

namespace quarvex {

struct FieldDef {
    const char* name;
    DBFFieldType type;
    int width;
    int decimals;
};

// The fields of each layer, in the order they are added and written.
struct AttributeSchema {
    std::array<std::span<const FieldDef>, kLayerCount> fields;

    std::span<const FieldDef> Of(Layer layer) const { return fields[static_cast<std::size_t>(layer)]; }
};

// One field's value: a text, a number, or nothing (the field stays empty).
struct FieldValue {
    enum class Kind { Nothing, Text, Number };

    static FieldValue Text(std::string_view text) { return {Kind::Text, text, 0.0}; }
    static FieldValue Number(double number) { return {Kind::Number, {}, number}; }

    Kind kind = Kind::Nothing;
    std::string_view text;
    double number = 0.0;
};

// A row: one value per field of its layer, in field order.
using Row = std::span<const FieldValue>;

}  // namespace quarvex
