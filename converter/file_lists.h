// The file names the dialog's list is filled with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarvex {

// The sheets waiting for conversion.
inline constexpr std::string_view kInputPattern = "c:\\parcelio\\fromconvert\\*.cxf";

// Names (no folder) of the files matching a pattern, folders left out.
std::vector<std::string> FileNamesMatching(std::string_view pattern);

}  // namespace quarvex
