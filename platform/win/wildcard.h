// File-name wildcards as the platform's folder search matches them.
#pragma once

#include <string_view>

namespace win {

// '*' matches any run of characters, '?' any one; names are compared as
// name_case.h folds them.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace win
