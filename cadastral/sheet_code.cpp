/*
 * Splits a sheet-code line by fixed position; any field past the line's end comes out empty.
 */
#include "cadastral/sheet_code.h"

#include "cadastral/values.h"

namespace cxf {
namespace {

std::string Field(std::string_view line, std::size_t first, std::size_t count)
{
    return first < line.size() ? std::string(line.substr(first, count)) : std::string();
}

}  // namespace

SheetCodeFields ParseSheetCode(std::string_view sheetCodeLine)
{
    SheetCodeFields fields;
    fields.comune = Field(sheetCodeLine, 0, 4);
    // The four characters are read as a number and written back, so blanks, letters or nothing
    // give "0".
    fields.foglio = std::to_string(ParseInteger(Field(sheetCodeLine, 5, 4)));
    fields.allegato = Field(sheetCodeLine, 9, 1);
    fields.sviluppo = Field(sheetCodeLine, 10, 1);
    return fields;
}

}  // namespace cxf
