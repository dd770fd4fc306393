/*
 * Maps a BORDO code to one of five classes, and each class to its DXF and shapefile names. Also
 * maps a LINEA code to a linetype and layer. CategoryOf indexes kCategories by the enum's value.
 * LineaStyleOf scans kLineaStyles and falls back to kDefaultLinea.
 */
#include "cadastral/category_table.h"

#include <array>

namespace cxf {
namespace {

// Rows must stay in BorderClass's order (Confine, Strada, Acqua, Fabbricati, Particelle), because
// CategoryOf indexes by the enum value.
constexpr std::array<BorderCategory, 5> kCategories{{
    {"CONFINE", "G_CONFINE", "A_CONFINE", "CONFINE", "foglio", "FOGLIO"},
    {"STRADA", "G_STRADE", "A_STRADE", "STRADA", "strade", "STRADE"},
    {"ACQUA", "G_ACQUE", "A_ACQUE", "ACQUA", "acque", "ACQUE"},
    {"FABBRICATI", "G_F_RES", "CAMPITURE", "FABBRICATO", "fabbricati", "FABBRICATI"},
    {"PARTICELLE", "G_PARTIC", "T_PARTIC", "PARTICELLA", "particelle", "PARTICELLE"},
}};

struct LineaEntry {
    std::int64_t code;
    LineaStyle style;
};

constexpr LineaStyle kDefaultLinea{"CONTINUOUS", "VARIE"};

// Codes 1, 11 and 24 are listed with the default style and need no entry.
constexpr std::array<LineaEntry, 10> kLineaStyles{{
    {5, {"DASHED", "VARIE"}},
    {6, {"DOT", "VARIE"}},
    {12, {"CONTINUOUS", "LATCHFRAME"}},
    {29, {"BORDER", "VARIE"}},
    {30, {"PHANTOM", "LATCHFRAME"}},
    {31, {"DIVIDE2", "VARIE"}},
    {32, {"DIVIDEX2", "VARIE"}},
    {33, {"DIVIDE", "VARIE"}},
    {34, {"DASHDOT", "VARIE"}},
    {35, {"HIDDEN", "VARIE"}},
}};

}  // namespace

BorderClass ClassifyBorder(std::string_view code, std::string_view sheetCode)
{
    // The length check keeps a lone "+" out of this class.
    if (code.size() >= 2 && code.back() == '+')
        return BorderClass::Fabbricati;
    // Later prefixes win over earlier ones.
    if (code.starts_with(sheetCode))
        return BorderClass::Confine;
    // The sheet-code test runs before these. An empty sheet code is a prefix of every code, so it
    // makes every code without a trailing '+' Confine. ACQUA and STRADA are matched by
    // case-sensitive prefix.
    if (code.starts_with("ACQUA"))
        return BorderClass::Acqua;
    if (code.starts_with("STRADA"))
        return BorderClass::Strada;
    return BorderClass::Particelle;
}

const BorderCategory& CategoryOf(BorderClass borderClass)
{
    return kCategories[static_cast<std::size_t>(borderClass)];
}

const LineaStyle& LineaStyleOf(std::int64_t code)
{
    // Linear scan that returns the first entry with this code. Unlisted codes, zero and negatives
    // included, get kDefaultLinea.
    for (const LineaEntry& entry : kLineaStyles)
        if (entry.code == code)
            return entry.style;
    return kDefaultLinea;
}

}  // namespace cxf
