// Where the dialog's list takes its file names from.
#pragma once

#include <string_view>

namespace quarvex {

// The sheets waiting for conversion.
inline constexpr std::string_view kInputPattern = "c:\\parcelio\\fromconvert\\*.cxf";

}  // namespace quarvex
