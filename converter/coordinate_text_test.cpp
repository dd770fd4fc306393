#include "converter/coordinate_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cadastral/values.h"

namespace quarvex {
namespace {

// A coordinate is a decimal number that every reader takes, with the blanks
// of the map file around it.
TEST(CoordinateText, NumbersOutOfRangeAndTheRest)
{
    const struct {
        const char* value;
        CoordinateText text;
    } cases[] = {
        {"  21291.592", CoordinateText::Number},
        {"-2", CoordinateText::Number},
        {"+3.", CoordinateText::Number},
        {".5\t ", CoordinateText::Number},
        {"1.5E-3", CoordinateText::Number},
        {"1e308", CoordinateText::Number},
        {"1e999", CoordinateText::OutOfRange},
        {"-1e999 ", CoordinateText::OutOfRange},
        {"", CoordinateText::NotANumber},
        {" ", CoordinateText::NotANumber},
        {".", CoordinateText::NotANumber},
        {"-", CoordinateText::NotANumber},
        {"12 34", CoordinateText::NotANumber},
        {"12.5m", CoordinateText::NotANumber},
        {"1e", CoordinateText::NotANumber},
        {"1e+", CoordinateText::NotANumber},
        {"nan", CoordinateText::NotANumber},
        {"inf", CoordinateText::NotANumber},
        {"0x1p3", CoordinateText::NotANumber},
        {"1,5", CoordinateText::NotANumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyCoordinate(c.value), c.text) << '"' << c.value << '"';
}

// The quick tests (the vector test, and the one-pass reading of a plain
// number) never take a value that is no number, over values of every length
// the vector test looks at and beyond, built from the characters that
// matter: blanks, digits and their neighbours, dots, signs, exponents,
// bytes above 0x7F and NUL; and the vector test takes the usual coordinates.
TEST(CoordinateText, TheQuickTestsTakeOnlyNumbers)
{
    const std::string alphabet = std::string(" 059./:\t-+e\x80\xff") + '\0';
    std::mt19937 random(17);
    int taken = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string value(random() % 21, ' ');
        for (char& c : value)
            c = random() % 3 ? "0123456789"[random() % 10] : alphabet[random() % alphabet.size()];
        if (IsPlainDecimal(value)) {
            ++taken;
            ASSERT_EQ(ClassifyCoordinate(value), CoordinateText::Number) << '"' << value << '"';
        }
        if (double number = 0; cxf::ParsePlainDecimal(value, number)) {
            ASSERT_EQ(ClassifyCoordinate(value), CoordinateText::Number) << '"' << value << '"';
        }
    }
    EXPECT_GT(taken, 1000);
    for (const char* plain : {"  21291.592", "  14125.207", "12345678", "   1234567.", "1234567.12345678"})
        EXPECT_TRUE(IsPlainDecimal(plain)) << plain;
}

}  // namespace
}  // namespace quarvex
