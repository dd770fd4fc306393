// The fields of an 11-character sheet code, read by position.
#pragma once

#include <string>
#include <string_view>

namespace cxf {

struct SheetCodeFields {
    std::string comune;     // characters 0-3 (fewer when the line is shorter)
    std::string foglio;     // characters 5-8 as a whole number in decimal: "0013" gives "13"
    std::string allegato;   // character 9 alone (empty when absent)
    std::string sviluppo;   // character 10 alone (empty when absent)
};

SheetCodeFields ParseSheetCode(std::string_view sheetCodeLine);

}  // namespace cxf
