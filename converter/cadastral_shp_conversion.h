// The "SHP" conversion: the sheets' own coordinates, the plain schema (every
// field a 50-character text).
#pragma once

#include <array>

#include "converter/shapefile_conversion.h"

namespace quarvex {

class CadastralShpConversion : public ShapefileConversion {
public:
    static constexpr int kFieldWidth = 50;

    const AttributeSchema& Schema() const override;
    Row RowOf(const SheetValues& sheet, const FeatureValues& feature) override;

private:
    std::array<FieldValue, 8> row_;
};

}  // namespace quarvex
