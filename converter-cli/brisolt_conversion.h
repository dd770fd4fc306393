// The console converter's conversion: the dialog's Gauss-Boaga run (its
// Terrano values and coordinate step) with its own reader rules, the extended
// schema and the per-file sheet-number key.
#pragma once

#include <array>
#include <string>

#include "converter/gauss_boaga_shp_conversion.h"

namespace brisolt {

class BrisoltConversion : public quarvex::ShapefileConversion {
public:
    // Only MAPPA is a header; "TESTO\", "SIMBOLO\" and "LINEA\" are passed over.
    cxf::ReaderRules Rules() const override;

    // Reads Terrano's files; when one cannot be used, says so and converts nothing.
    bool Start(quarvex::BatchUi& ui) override { return gaussBoaga_.Start(ui); }

    void BeginMap() override { sheetNumberKey_.clear(); }
    void OnHeader(cxf::Keyword, const cxf::CxfHeader& header, quarvex::SheetValues&) override;
    void Coordinate(double& x, double& y) override { gaussBoaga_.Coordinate(x, y); }

    const quarvex::AttributeSchema& Schema() const override;
    quarvex::Row RowOf(const quarvex::SheetValues& sheet, const quarvex::FeatureValues& feature) override;

private:
    quarvex::FieldValue FogPart(std::string_view label);

    quarvex::GaussBoagaShpConversion gaussBoaga_;   // only its start and its coordinate step
    std::string sheetNumberKey_;   // of this file's header only
    std::string fogPart_;
    std::array<quarvex::FieldValue, 11> row_;
};

}  // namespace brisolt
