/*
 * Tests the value parsers: line-end and blank stripping, and CR and NUL detection at every
 * position of many lengths. It checks ParseInteger against the atoi form with saturation at both
 * ends. It also compares ParseDecimal, ParseFloating and ParsePlainDecimal bit for bit with
 * strtod_l in the C locale, over fixed edge texts and 20000 generated coordinates.
 */
#include "cadastral/values.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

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

// Every length a value line may have, with a CR, a NUL or both at every
// place, and bytes near them (0x0C, 0x0E, 0x01, 0x80, 0xFF) that must not count.
TEST(ValuesTest, FindStrayByteAtEveryPlaceOfEveryLength)
{
    // Sizes 0 to 98 cover values shorter than eight bytes, whole eight-byte words, and a last word
    // that overlaps the one before it.
    for (std::size_t size = 0; size <= 98; ++size) {
        // 0x0C and 0x0E sit next to CR, 0x01 next to NUL, and 0x80 and 0xFF have the high bit set:
        // each could give a false hit in the word-at-once test.
        for (const char near : {'\x0C', '\x0E', '\x01', '\x80', '\xFF', '7'}) {
            const std::string clean(size, near);
            EXPECT_EQ(FindStrayByte(clean), StrayByte::None) << size << " " << int(near);
            for (std::size_t at = 0; at < size; ++at) {
                std::string value = clean;
                value[at] = '\0';
                EXPECT_EQ(FindStrayByte(value), StrayByte::Nul) << size << " " << at;
                // The CR goes at the mirrored place. When the two places meet, as at 2 of size 5,
                // it overwrites the NUL, and CR is still expected because CR is reported before
                // NUL.
                value[size - 1 - at] = '\r';
                EXPECT_EQ(FindStrayByte(value), StrayByte::CarriageReturn) << size << " " << at;
            }
        }
    }
}

struct IntegerCase {
    const char* text;
    std::int64_t value;
    // Shows blanks, tabs, CR and LF as '_' and an empty text as "empty", so the case names stay
    // readable.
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

// "- 4" gives 0 because digits must follow the sign directly. "9223372036854775808" is one past
// the maximum and saturates to it. The exact minimum is reached because digits are accumulated as
// a negative number.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest, ::testing::Values(
    IntegerCase{"0013", 13}, IntegerCase{"  \t 42\r\n", 42}, IntegerCase{"-7x", -7}, IntegerCase{"+3", 3},
    IntegerCase{"30.5", 30}, IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"- 4", 0},
    IntegerCase{"9223372036854775807", kMax}, IntegerCase{"9223372036854775808", kMax},
    IntegerCase{"-9223372036854775808", kMin}, IntegerCase{"-99999999999999999999999", kMin}));

TEST(ValuesTest, ParseDecimalAtofForm)
{
    EXPECT_DOUBLE_EQ(ParseDecimal("   1523.450"), 1523.45);
    EXPECT_DOUBLE_EQ(ParseDecimal("-2.5e1 m"), -25.0);
    // In the C locale ',' is no decimal point, so the reading stops after 12.
    EXPECT_DOUBLE_EQ(ParseDecimal("12,5"), 12.0);
    EXPECT_DOUBLE_EQ(ParseDecimal("x1"), 0.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view("7.25", 3)), 7.2) << "reads only the view";
    EXPECT_DOUBLE_EQ(ParseDecimal("+4.5"), 4.5);
    // Hexadecimal is not the plain form, so it goes the C library's way, which reads it as 16.
    EXPECT_DOUBLE_EQ(ParseDecimal("0x10"), 16.0);
    EXPECT_EQ(ParseDecimal("  21291.592"), std::strtod("21291.592", nullptr)) << "rounded alike";
}

// Bit for bit what strtod gives in the C locale, sign of zero included (the
// texts hold no hexadecimal, "inf" or "nan", where ParseFloating differs).
void ExpectAsStrtod(const std::string& text)
{
    // A C locale made once, so '.' is the decimal point whatever locale the process has.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // Comparing bit patterns tells -0.0 from 0.0, which a comparison of doubles would treat as
    // equal.
    const auto expected = std::bit_cast<std::uint64_t>(strtod_l(text.c_str(), nullptr, cLocale));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseDecimal(text)), expected) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseFloating(text)), expected) << text;
    // ParsePlainDecimal is checked only on the texts it accepts; on the others its value is not
    // used.
    if (double plain = 0; ParsePlainDecimal(text, plain)) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(plain), expected) << text;
    }
}

TEST(ValuesTest, ParseDecimalRoundsAsStrtod)
{
    // The texts straddle the limits of the exact path. "123456789012345e22" has 15 digits and the
    // power 10^22, while "e23" and "9999999999999999" (16 digits) go past them. The rest are the
    // sign of zero, subnormals, overflow such as "1e309", and an exponent without digits, as in
    // "1e", which is dropped.
    for (const char* text :
         {"-0", "-0.0", "+0", "0e999", "-0e-999", ".5", "5.", "-.5e+1", " \t\v\f\r\n-12.5", "1e", "1e+", "1.5e-x",
          "7.25 ", "7.25m", "++1", "-+1", ".", "-", "e5", "", "999999999999999", "9999999999999999",
          "123456789012345e22", "123456789012345e23", "1e-22", "1e-23", "1e22", "1e23", "1E+022",
          "0.000000000000000000000000123", "000000000000000000000123.5", "1234567890.12345", "1234567890.123456",
          "0.1", "0.3", "2.2250738585072014e-308", "4.9e-324", "1.7976931348623157e308", "1e309", "-1e400",
          "9007199254740993", "0.30000000000000004", "1524678.1234567890123", "43.12345678901234567890e-3"})
        ExpectAsStrtod(text);
}

// The one-pass form: blanks and tabs, then the number and nothing else.
TEST(ValuesTest, ParsePlainDecimalTakesOnlyAWholePlainNumber)
{
    for (const char* text : {"  20352.780", "\t-7", "+.5", "12e3", "0"}) {
        double value = 0;
        EXPECT_TRUE(ParsePlainDecimal(text, value)) << text;
        EXPECT_EQ(value, ParseFloating(text)) << text;
    }
    // Refused: a trailing blank, a CR or VT before the number (only blanks and tabs are skipped),
    // 16 significant digits, or an exponent out of range. In each case value keeps its 42.
    for (const char* text : {"", " ", "12.5 ", "\r12", "\v12", "12.5m", "1e999", "inf", "0x10", "1234567890123456"}) {
        double value = 42;
        EXPECT_FALSE(ParsePlainDecimal(text, value)) << text;
        EXPECT_EQ(value, 42) << text;
    }
}

// Coordinates as maps write them, at every magnitude around the exact range.
TEST(ValuesTest, ParseDecimalRoundsAsStrtodOverManyDigits)
{
    // An xorshift generator with a fixed seed, so every run tries the same 20000 texts.
    std::uint64_t state = 88172645463325252u;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const std::string all = std::to_string(state);
        // From 1 to 17 digits, so the text falls on both sides of the 15-digit limit.
        const int digits = 1 + static_cast<int>(state % std::min<std::size_t>(17, all.size()));
        const int point = static_cast<int>((state >> 8) % static_cast<std::uint64_t>(digits + 1));
        // Exponents from -28 to 27, around the ±22 limit of the exact path.
        const int exponent = static_cast<int>((state >> 16) % 56) - 28;
        char text[64];
        // With digits 4, point 1 and exponent 3, a state whose decimal form begins "8817" gives
        // "8.817e3", or "-8.817e3" when bit 24 is set.
        std::snprintf(text, sizeof text, "%s%.*s.%.*se%d", (state >> 24) % 2 ? "-" : "", point, all.data(),
                      digits - point, all.data() + point, exponent);
        ExpectAsStrtod(text);
    }
}

}  // namespace
}  // namespace cxf
