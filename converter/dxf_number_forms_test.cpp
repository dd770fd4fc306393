/*
 * Checks the written forms against worked values: angles rounded to whole degrees with their two
 * zero forms, heights at several scales, the scale and fiducial forms, and symbol codes.
 */
#include "converter/dxf_number_forms.h"

#include <gtest/gtest.h>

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
    // 1e308 / 10 × 1e10 overflows and is written as zero.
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
    // A scale of 0.5 rounds up to 1 and 0.1 down to 0; a scale of 1.0 gives a fiducial height of
    // 2.5, rounded away from zero to 3.
    const Case cases[] = {{2.0, "2", "5"}, {1.0, "1", "3"}, {0.5, "1", "1"}, {4.0, "4", "10"}, {0.1, "0", "0"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolScaleForm(c.scale), c.symbolScale) << c.scale;
        EXPECT_EQ(FiducialHeightForm(c.scale), c.fiducialHeight) << c.scale;
    }
    EXPECT_EQ(SymbolCodeForm("007"), "7");
    EXPECT_EQ(SymbolCodeForm(" 12"), "12");
    EXPECT_EQ(SymbolCodeForm("x"), "0");
}

}  // namespace
}  // namespace quarvex
