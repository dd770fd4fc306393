// Feeds any bytes to the converters' CXF reader as a sheet's text and drains
// it, reading every vertex the records' counts announce. The reader must end
// at the end of the file whatever the counts say, and keep its values sane.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cadastral/category_table.h"
#include "cadastral/cxf_reader.h"
#include "cadastral/sheet_code.h"
#include "cadastral/values.h"
#include "fuzz/require.h"

using fuzz::Require;

namespace {

void RequireValue(const std::string& value)
{
    Require(value.size() <= cxf::kLineChars && value.find('\n') == std::string::npos);
}

// The in-place fast path must read a value exactly as the C library does.
void RequireAsStrtod(const std::string& value)
{
    const double parsed = cxf::ParseDecimal(value);
    const double expected = std::strtod(value.c_str(), nullptr);
    Require(std::memcmp(&parsed, &expected, sizeof parsed) == 0 || (std::isnan(parsed) && std::isnan(expected)));
}

void ReadVertices(cxf::CxfReader& reader, std::int64_t count)
{
    std::string x, y;
    for (std::int64_t i = 0; i < count && reader.ReadVertex(x, y); ++i) {
        RequireValue(x);
        RequireValue(y);
        RequireAsStrtod(x);
        RequireAsStrtod(y);
        cxf::ParseFloating(x);
        cxf::ParseFloating(y);
    }
}

void Record(cxf::CxfReader& reader, cxf::Keyword keyword)
{
    switch (keyword) {
    case cxf::Keyword::Mappa:
    case cxf::Keyword::QuadroUnione:
        RequireValue(reader.Header().sheetCodeLine);
        // Both header lines are looked through: a stray byte in either is found.
        Require((cxf::FindStrayByte(reader.Header().sheetCodeLine) != cxf::StrayByte::None ||
                 cxf::FindStrayByte(reader.Header().scale) != cxf::StrayByte::None) ==
                (reader.StrayByteFound() != cxf::StrayByte::None));
        cxf::ParseSheetCode(reader.Header().sheetCodeLine);
        cxf::ParseDecimal(reader.Header().scale);
        break;
    case cxf::Keyword::Bordo: {
        const cxf::CxfBordo& bordo = reader.Bordo();
        Require(bordo.code.find_first_of(" \t\r\n") == std::string::npos);
        Require(static_cast<std::int64_t>(bordo.islandSizes.size()) <= std::max<std::int64_t>(bordo.islandCount, 0));
        if (!bordo.code.empty())
            cxf::CategoryOf(cxf::ClassifyBorder(bordo.code, reader.Header().sheetCode));
        ReadVertices(reader, bordo.vertexTotal);
        break;
    }
    case cxf::Keyword::Linea:
        cxf::LineaStyleOf(cxf::ParseInteger(reader.Linea().code));
        ReadVertices(reader, reader.Linea().vertexCount);
        break;
    case cxf::Keyword::Testo: RequireValue(reader.Testo().y); break;
    case cxf::Keyword::Simbolo: RequireValue(reader.Simbolo().y); break;
    case cxf::Keyword::Fiduciale: RequireValue(reader.Fiduciale().labelY); break;
    case cxf::Keyword::End: break;
    }
}

void Drain(std::string_view bytes, cxf::ReaderRules rules)
{
    win::TextFile in;
    in.OpenBytes(bytes);
    cxf::CxfReader reader(in, rules);
    for (cxf::Keyword keyword = reader.Next(); keyword != cxf::Keyword::End; keyword = reader.Next())
        Record(reader, keyword);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Drain(bytes, {});
    Drain(bytes, {.indexMapHeader = true, .skipTestoSimboloLineaBs = true});
    return 0;
}
