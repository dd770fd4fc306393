#include "converter/dxf_number_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quarvex {
namespace {

TEST(DxfNumberForms, Angles)
{
    struct Case {
        const char* radians;
        ZeroAngle zero;
        const char* written;
    };
    const Case cases[] = {
        {"-0.5", ZeroAngle::TwoDecimals, "-29"},
        {"0.3", ZeroAngle::TwoDecimals, "17"},
        {"0.005", ZeroAngle::TwoDecimals, "0.00"},
        {"-0.005", ZeroAngle::TwoDecimals, "0.00"},
        {"0", ZeroAngle::OneDecimal, "0.0"},
        {"3.1415927", ZeroAngle::OneDecimal, "180"},
        {"0.04363323194444444", ZeroAngle::TwoDecimals, "3"},   // exactly 2.5 degrees: halves away from zero
        {"-0.04363323194444444", ZeroAngle::TwoDecimals, "-3"},
        {"   1.5708", ZeroAngle::TwoDecimals, "90"},
        {"garbage", ZeroAngle::TwoDecimals, "0.00"},
        {"1e308", ZeroAngle::TwoDecimals, "0.00"},       // no "inf" in a drawing
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleForm(c.radians, c.zero), c.written) << c.radians;
}

TEST(DxfNumberForms, Heights)
{
    EXPECT_EQ(HeightForm("18", 2.0), "3.6000");
    EXPECT_EQ(HeightForm(" 12", 1.0), "1.2000");
    EXPECT_EQ(HeightForm("25", 0.5), "1.2500");
    EXPECT_EQ(HeightForm("1e308", 1e10), "0.0000");
    EXPECT_EQ(HeightForm("1e12", 1.0), "100000000000.0000");
}

TEST(DxfNumberForms, ScalesAndSymbolCodes)
{
    struct Case {
        double scale;
        const char* symbolScale;
        const char* fiducialHeight;
    };
    const Case cases[] = {{2.0, "2", "5"}, {1.0, "1", "3"}, {0.5, "1", "1"}, {4.0, "4", "10"}, {0.1, "0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolScaleForm(c.scale), c.symbolScale) << c.scale;
        EXPECT_EQ(FiducialHeightForm(c.scale), c.fiducialHeight) << c.scale;
    }
    EXPECT_EQ(SymbolCodeForm("007"), "7");
    EXPECT_EQ(SymbolCodeForm(" 12"), "12");
    EXPECT_EQ(SymbolCodeForm("x"), "0");
}

// A coordinate goes into the drawing as it stands: only a decimal number
// that every reader takes, with the blanks of the map file around it.
TEST(DxfNumberForms, CoordinatesCopiedAsTheyStand)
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

// The quick test never takes a value that is no number, over values of
// every length it looks at and beyond, built from the characters that
// matter: blanks, digits and their neighbours, dots, signs, exponents,
// bytes above 0x7F and NUL; and it takes the usual coordinates.
TEST(DxfNumberForms, TheQuickTestTakesOnlyNumbers)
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
    }
    EXPECT_GT(taken, 1000);
    for (const char* plain : {"  21291.592", "  14125.207", "12345678", "   1234567.", "1234567.12345678"})
        EXPECT_TRUE(IsPlainDecimal(plain)) << plain;
}

}  // namespace
}  // namespace quarvex
