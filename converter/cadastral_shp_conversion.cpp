/*
 * Gives the plain "SHP" conversion its schema and rows. Every field is a text of one width. RowOf
 * fills an eight-value row from the sheet's and the feature's values, in the schema's field order.
 */
#include "converter/cadastral_shp_conversion.h"

namespace quarvex {

namespace {

constexpr FieldDef Text(const char* name) { return {name, FTString, CadastralShpConversion::kFieldWidth, 0}; }

// Fields 3, 7 and 8 name what each layer holds; the others are the same everywhere.
constexpr std::array<FieldDef, 8> Fields(const char* label, const char* seventh, const char* eighth) {
    return {Text("COMUNE"), Text("FOGLIO"), Text(label), Text("ALLEGATO"),
            Text("SVILUPPO"), Text("TIPO"), Text(seventh), Text(eighth)};
}

// Heights and angles are text fields here, while the extended schema makes them numbers.
constexpr auto kArea = Fields("NUMERO", "ALTEZZA", "ROTAZIONE");
constexpr auto kLine = Fields("TIPOLIN", "LAYER", "CODICELIN");
constexpr auto kText = Fields("TESTO", "ALTEZZA", "ROTAZIONE");
constexpr auto kFiducial = Fields("CODICEPF", "ALTEZZA", "ROTAZIONE");
constexpr auto kSymbol = Fields("CODICE", "ALTEZZA", "ROTAZIONE");

const AttributeSchema kPlainSchema{{kArea, kArea, kArea, kArea, kArea, kLine, kText, kFiducial, kSymbol}};

}  // namespace

const AttributeSchema& CadastralShpConversion::Schema() const { return kPlainSchema; }

Row CadastralShpConversion::RowOf(const SheetValues& sheet, const FeatureValues& feature) {
    // The returned span views row_, so the next call overwrites it; the texts are views of the
    // sheet's and feature's values, not copies.
    row_ = {FieldValue::Text(sheet.comune),     FieldValue::Text(sheet.foglio),
            FieldValue::Text(feature.label),    FieldValue::Text(sheet.allegato),
            FieldValue::Text(sheet.sviluppo),   FieldValue::Text(InfoOf(feature.layer).tipo),
            FieldValue::Text(feature.altezza),  FieldValue::Text(feature.rotazione)};
    return row_;
}

}  // namespace quarvex
