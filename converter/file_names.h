// How the converter derives one file name from another.
#pragma once

#include <string_view>

namespace quarvex {

// The name less every trailing character found in lowerExt, then less every
// trailing character found in upperExt: "A123.cxf" with "cxf" and "CXF" gives
// "A123.", while "A.cXf" only loses its 'f' and 'X' ("A.c").
std::string_view NameBase(std::string_view name, std::string_view lowerExt, std::string_view upperExt);

}  // namespace quarvex
