#include "cadastral/values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace cxf {
namespace {

TEST(ValuesTest, LineEndAndBlanks)
{
    EXPECT_EQ(WithoutLineEnd("12 \r\n"), "12 ");
    EXPECT_EQ(WithoutLineEnd("12\n"), "12");
    EXPECT_EQ(WithoutLineEnd("12\r"), "12\r") << "a lone CR is not a line end";
    EXPECT_EQ(WithoutBlanks("  12\t3+ \r\n"), "123+");
    EXPECT_EQ(Trimmed(" \tVia Roma \r\n"), "Via Roma");
    EXPECT_EQ(Trimmed(" \t "), "");
}

struct IntegerCase {
    const char* text;
    std::int64_t value;
    friend void PrintTo(const IntegerCase& c, std::ostream* os)
    {
        if (!*c.text)
            *os << "empty";
        for (const char* p = c.text; *p; ++p)
            *os << (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' ? '_' : *p);
    }
};

class ParseIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTest, AtoiForm)
{
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << GetParam().text;
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest, ::testing::Values(
    IntegerCase{"0013", 13}, IntegerCase{"  \t 42\r\n", 42}, IntegerCase{"-7x", -7}, IntegerCase{"+3", 3},
    IntegerCase{"30.5", 30}, IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"- 4", 0},
    IntegerCase{"9223372036854775807", kMax}, IntegerCase{"9223372036854775808", kMax},
    IntegerCase{"-9223372036854775808", kMin}, IntegerCase{"-99999999999999999999999", kMin}));

TEST(ValuesTest, ParseDecimalAtofForm)
{
    EXPECT_DOUBLE_EQ(ParseDecimal("   1523.450"), 1523.45);
    EXPECT_DOUBLE_EQ(ParseDecimal("-2.5e1 m"), -25.0);
    EXPECT_DOUBLE_EQ(ParseDecimal("12,5"), 12.0);
    EXPECT_DOUBLE_EQ(ParseDecimal("x1"), 0.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view("7.25", 3)), 7.2) << "reads only the view";
    EXPECT_DOUBLE_EQ(ParseDecimal("+4.5"), 4.5);
    EXPECT_DOUBLE_EQ(ParseDecimal("0x10"), 16.0);
    EXPECT_EQ(ParseDecimal("  21291.592"), std::strtod("21291.592", nullptr)) << "rounded alike";
}

}  // namespace
}  // namespace cxf
