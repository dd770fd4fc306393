/*
 * Tests that parsing reads only the leading number and saturates, that rounding truncates after
 * adding 0.5 and saturates, and that formatting uses '.' for the decimal point.
 */
#include "validator/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(NumberText, ParseIntTakesLeadingDigits)
{
    struct Case {
        const char* text;
        int value;
    };
    // "= 5" gives 0 because '=' is neither white space nor a sign, and "0013" shows that leading
    // zeros are just digits.
    const Case cases[] = {
        {"15", 15}, {"  -7x", -7}, {"+3", 3}, {"12.9", 12}, {"", 0}, {"abc", 0}, {"= 5", 0},
        {"0013", 13}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrutel::ParseInt(c.text), c.value) << c.text;
}

TEST(NumberText, ParseRealIsAtofWithDecimalPoint)
{
    EXPECT_DOUBLE_EQ(scrutel::ParseReal("-3.1416"), -3.1416);
    // In the C locale the comma is no decimal point, so reading stops at 1.5.
    EXPECT_DOUBLE_EQ(scrutel::ParseReal("1.5,7"), 1.5);
    EXPECT_DOUBLE_EQ(scrutel::ParseReal("2e3m"), 2000);
    EXPECT_DOUBLE_EQ(scrutel::ParseReal("x1"), 0);
    EXPECT_DOUBLE_EQ(scrutel::ParseReal(""), 0);
}

TEST(NumberText, RoundedIntTruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(scrutel::RoundedInt(-2.7), -2);
    EXPECT_EQ(scrutel::RoundedInt(123.4), 123);
    EXPECT_EQ(scrutel::RoundedInt(149.6), 150);
    // -0.6 + 0.5 is -0.1, which truncates to 0 rather than rounding to -1.
    EXPECT_EQ(scrutel::RoundedInt(-0.6), 0);
    EXPECT_EQ(scrutel::RoundedInt(1e20), INT_MAX);
    EXPECT_EQ(scrutel::RoundedInt(-1e20), INT_MIN);
    EXPECT_EQ(scrutel::RoundedInt(std::nan("")), 0);
}

TEST(NumberText, FormatText)
{
    // %lf is accepted for a double, and the negative value fills the width of 10 exactly.
    EXPECT_EQ(scrutel::FormatText("%10.5f|%.3lf|%-4s|", -3.14161, 2.0, "ab"), "  -3.14161|2.000|ab  |");
    EXPECT_EQ(scrutel::FormatText("%s", ""), "");
}

}  // namespace
