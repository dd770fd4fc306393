// The console converter's attribute tables: texts, and heights, angles and
// point coordinates as numbers.
#pragma once

#include "converter/attribute_schema.h"

namespace brisolt {

inline constexpr int kFieldWidth = 50;
inline constexpr int kMeasureDecimals = 2;      // ALTEZZA, ROTAZIONE
inline constexpr int kCoordinateDecimals = 4;   // EST, NORD

const quarvex::AttributeSchema& ExtendedSchema();

// A number for a numeric field with these decimals; nothing when it cannot be
// written whole in the field's width (the library would cut its digits).
quarvex::FieldValue NumberField(double value, int decimals);

}  // namespace brisolt
