// The lines of a text file read whole: CR LF and LF both end a line.
#pragma once

#include <string_view>

namespace mfc {

// Calls visit(number, line) for each line, numbered from 1, without its line end.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit)
{
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(++number, line);
    }
}

}  // namespace mfc
