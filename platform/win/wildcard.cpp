#include "platform/win/wildcard.h"

#include "platform/win/name_case.h"

namespace win {

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    const std::u32string n = FoldCase(name);
    const std::u32string p = FoldCase(pattern);
    // Greedy scan that backtracks only to the last '*': linear for the usual
    // patterns, never exponential.
    std::size_t i = 0, j = 0;
    std::size_t starP = std::u32string::npos, starN = 0;
    while (i < n.size()) {
        if (j < p.size() && p[j] == U'*') {
            starP = j++;
            starN = i;
        } else if (j < p.size() && (p[j] == U'?' || p[j] == n[i])) {
            ++j;
            ++i;
        } else if (starP != std::u32string::npos) {
            j = starP + 1;
            i = ++starN;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == U'*')
        ++j;
    return j == p.size();
}

}  // namespace win
