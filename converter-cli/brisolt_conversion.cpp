/*
 * Builds the console converter's attribute rows. Six fields are shared by every layer, and the
 * rest depend on the layer: heights and angles as measures, coordinates in the coordinate
 * decimals, and FOG_PART from the sheet-number key and the label. OnHeader sets the key from each
 * file's header. Rules makes MAPPA the only header and passes over the backslash records.
 */
#include "converter-cli/brisolt_conversion.h"

#include "cadastral/values.h"
#include "converter-cli/extended_schema.h"

namespace brisolt {

namespace {

using quarvex::FieldValue;
using quarvex::Layer;

// Characters 5 to 8 of the sheet-code line, less their leading zeros.
std::string SheetNumberKey(std::string_view sheetCodeLine) {
    // Lines of five characters or fewer give an empty key. "A123_0012A0" gives "0012", then "12";
    // "A123_0000A0" loses every zero and gives an empty key, not "0".
    std::string_view digits = sheetCodeLine.size() > 5 ? sheetCodeLine.substr(5, 4) : std::string_view{};
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return std::string(digits);
}

FieldValue Measure(std::string_view text) { return NumberField(cxf::ParseFloating(text), kMeasureDecimals); }

FieldValue GridValue(double value) { return NumberField(value, kCoordinateDecimals); }

// Layers at or before Particelle in the Layer enumeration are taken as areas.
bool IsArea(Layer layer) { return layer <= Layer::Particelle; }

}  // namespace

cxf::ReaderRules BrisoltConversion::Rules() const {
    return {.indexMapHeader = false, .skipTestoSimboloLineaBs = true};
}

void BrisoltConversion::OnHeader(cxf::Keyword, const cxf::CxfHeader& header, quarvex::SheetValues&) {
    sheetNumberKey_ = SheetNumberKey(header.sheetCodeLine);
}

const quarvex::AttributeSchema& BrisoltConversion::Schema() const { return ExtendedSchema(); }

// Fields 1 to 6 are alike on every layer; what follows depends on the layer.
quarvex::Row BrisoltConversion::RowOf(const quarvex::SheetValues& sheet, const quarvex::FeatureValues& feature) {
    std::size_t count = 0;
    // Each call refills row_ from its start, and the returned Row views it, so a row lasts until
    // the next call. A Fiduciali row is the longest: 6 + 2 + FOG_PART + 2 coordinates, which fills
    // all 11 slots.
    const auto add = [&](FieldValue value) { row_[count++] = value; };
    add(FieldValue::Text(sheet.comune));
    add(FieldValue::Text(sheet.foglio));
    add(FieldValue::Text(feature.label));
    add(FieldValue::Text(sheet.allegato));
    add(FieldValue::Text(sheet.sviluppo));
    add(FieldValue::Text(quarvex::InfoOf(feature.layer).tipo));
    // Its two values go out as text, not measures, and it has no coordinates: nine fields.
    if (feature.layer == Layer::LineeVarie) {
        add(FieldValue::Text(feature.altezza));     // LAYER
        add(FieldValue::Text(feature.rotazione));   // CODICELIN
        add({});                                    // FOG_PART stays empty
        return {row_.data(), count};
    }
    add(Measure(feature.altezza));
    add(Measure(feature.rotazione));
    if (IsArea(feature.layer)) {
        // The sheet border (Foglio) leaves FOG_PART empty; the other area layers carry it, for
        // nine fields.
        add(feature.layer == Layer::Foglio ? FieldValue{} : FogPart(feature.label));
        return {row_.data(), count};
    }
    // Fiduciali alone puts FOG_PART before its coordinates (11 fields); the other point layers
    // have 10.
    if (feature.layer == Layer::Fiduciali) add(FogPart(feature.label));
    add(GridValue(feature.x));
    add(GridValue(feature.y));
    return {row_.data(), count};
}

FieldValue BrisoltConversion::FogPart(std::string_view label) {
    // Rebuilt in the member fogPart_ on each call: key "12" and label "345" give "12-345", and an
    // empty key gives "-345".
    fogPart_.assign(sheetNumberKey_).append("-").append(label);
    return FieldValue::Text(fogPart_);
}

}  // namespace brisolt
