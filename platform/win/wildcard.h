// File-name wildcards as the platform's folder search matches them.
#pragma once

#include <string_view>

namespace win {

// '*' matches any run of characters, '?' any one; letters match without
// regard to case (ASCII), other bytes exactly.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace win
