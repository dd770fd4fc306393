/*
 * Finds where a sorted box inserts a row, by binary search over row texts read through rowAt, with
 * a case-folding byte comparison.
 */
#include "platform/mfc/sorted_rows.h"

#include "platform/win/name_case.h"

#include <algorithm>

namespace mfc {

bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Bytes compare as unsigned after folding, so bytes above 127 sort after all ASCII.
        return static_cast<unsigned char>(win::FoldAscii(x)) < static_cast<unsigned char>(win::FoldAscii(y));
    });
}

int SortedRow(int count, const std::function<std::string(int)>& rowAt, std::string_view text)
{
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (LessIgnoringCase(text, rowAt(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    // Rows "a", "B", "b", "c" with text "b" give 3, after both equal rows; a count of 0 gives 0.
    return low;
}

}  // namespace mfc
