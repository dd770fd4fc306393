/*
 * Defines the console converter's attribute schema, where heights, angles and point coordinates
 * are numeric fields with fixed decimals and every other field is a text, all of one width. It
 * also defines NumberField, which drops a number that cannot be written whole in that width. The
 * schema holds nine field arrays in layer order, with the area fields used for the first five.
 */
#include "converter-cli/extended_schema.h"

#include <array>
#include <cmath>

namespace brisolt {

namespace {

using quarvex::FieldDef;

constexpr FieldDef Text(const char* name) { return {name, FTString, kFieldWidth, 0}; }
constexpr FieldDef Measure(const char* name) { return {name, FTDouble, kFieldWidth, kMeasureDecimals}; }
constexpr FieldDef Coordinate(const char* name) { return {name, FTDouble, kFieldWidth, kCoordinateDecimals}; }

// The area layers carry no coordinates; the text, fiducial and symbol layers end with EST and
// NORD.
constexpr std::array kArea{Text("COMUNE"),   Text("FOGLIO"),         Text("NUMERO"),
                           Text("ALLEGATO"), Text("SVILUPPO"),       Text("TIPO"),
                           Measure("ALTEZZA"), Measure("ROTAZIONE"), Text("FOG_PART")};
constexpr std::array kLine{Text("COMUNE"),   Text("FOGLIO"),   Text("TIPOLIN"),
                           Text("ALLEGATO"), Text("SVILUPPO"), Text("TIPO"),
                           Text("LAYER"),    Text("CODICELIN"), Text("FOG_PART")};
constexpr std::array kText{Text("COMUNE"),     Text("FOGLIO"),         Text("TESTO"),
                           Text("ALLEGATO"),   Text("SVILUPPO"),       Text("TIPO"),
                           Measure("ALTEZZA"), Measure("ROTAZIONE"),   Coordinate("EST"),
                           Coordinate("NORD")};
constexpr std::array kFiducial{Text("COMUNE"),     Text("FOGLIO"),       Text("CODICEPF"),
                               Text("ALLEGATO"),   Text("SVILUPPO"),     Text("TIPO"),
                               Measure("ALTEZZA"), Measure("ROTAZIONE"), Text("FOG_PART"),
                               Coordinate("EST"),  Coordinate("NORD")};
constexpr std::array kSymbol{Text("COMUNE"),     Text("FOGLIO"),       Text("CODICE"),
                             Text("ALLEGATO"),   Text("SVILUPPO"),     Text("TIPO"),
                             Measure("ALTEZZA"), Measure("ROTAZIONE"), Coordinate("EST"),
                             Coordinate("NORD")};

const quarvex::AttributeSchema kExtendedSchema{
    {kArea, kArea, kArea, kArea, kArea, kLine, kText, kFiducial, kSymbol}};

}  // namespace

const quarvex::AttributeSchema& ExtendedSchema() { return kExtendedSchema; }

quarvex::FieldValue NumberField(double value, int decimals) {
    // A sign, the integer digits, the point and the decimals must fit.
    const double limit = std::pow(10.0, kFieldWidth - decimals - 2);
    // NaN, infinities and values at or above the limit give an empty field instead of a number
    // with its digits cut.
    if (!std::isfinite(value) || std::fabs(value) >= limit) return {};
    return quarvex::FieldValue::Number(value);
}

}  // namespace brisolt
