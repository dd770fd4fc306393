// Where a sorted list or combo box puts a new row: after every row that does not
// sort after it, comparing without regard to case (ASCII letters folded, other
// bytes by value), as the platform's sorted boxes do.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mfc {

bool LessIgnoringCase(std::string_view a, std::string_view b);

int SortedRow(int count, const std::function<std::string(int)>& rowAt, std::string_view text);

}  // namespace mfc
