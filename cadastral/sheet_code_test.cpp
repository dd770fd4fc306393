/*
 * Checks ParseSheetCode on fixed lines against the four fields each should give, including short,
 * empty and non-numeric lines.
 */
#include "cadastral/sheet_code.h"

#include <gtest/gtest.h>

namespace cxf {
namespace {

struct SheetCodeCase {
    const char* line;
    SheetCodeFields fields;
    // Prints only the input line in quotes, so a failing case is named by its text.
    friend void PrintTo(const SheetCodeCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class SheetCodeTest : public ::testing::TestWithParam<SheetCodeCase> {};

TEST_P(SheetCodeTest, FieldsByPosition)
{
    const SheetCodeFields got = ParseSheetCode(GetParam().line);
    const SheetCodeFields& want = GetParam().fields;
    EXPECT_EQ(got.comune, want.comune);
    EXPECT_EQ(got.foglio, want.foglio);
    EXPECT_EQ(got.allegato, want.allegato);
    EXPECT_EQ(got.sviluppo, want.sviluppo);
}

// "A123_  12 B" gives foglio 12, because ParseInteger skips the leading blanks of "  12".
// "A123_00150" is ten characters long, so sviluppo is empty.
INSTANTIATE_TEST_SUITE_P(Lines, SheetCodeTest, ::testing::Values(
    SheetCodeCase{"A123_0015A0", {"A123", "15", "A", "0"}},
    SheetCodeCase{"A123_0000A0", {"A123", "0", "A", "0"}},
    SheetCodeCase{"A123_ABCD00", {"A123", "0", "0", "0"}},
    SheetCodeCase{"A123_  12 B", {"A123", "12", " ", "B"}},
    SheetCodeCase{"A123_00150", {"A123", "15", "0", ""}},
    SheetCodeCase{"A1", {"A1", "0", "", ""}},
    SheetCodeCase{"", {"", "0", "", ""}}));

}  // namespace
}  // namespace cxf
