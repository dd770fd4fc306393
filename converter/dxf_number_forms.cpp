/*
 * Turns the map file's number strings into the forms written in the drawing: angles in whole
 * degrees, heights with four decimals, scale factors and fiducial heights rounded to whole
 * numbers, and symbol codes as plain integers. Each computed value passes FiniteOrZero before it
 * is written, so an overflow such as 1e308 × 180 becomes 0.
 */
#include "converter/dxf_number_forms.h"

#include <charconv>
#include <cmath>

#include "cadastral/values.h"

namespace quarvex {

namespace {

constexpr double kPi = 3.1415927;   // the value the drawings have always been written with

// Wide enough for any double in fixed notation.
constexpr std::size_t kNumberChars = 400;

std::string Fixed(double value, int decimals)
{
    char text[kNumberChars];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return std::string(text, end);
}

// Halves away from zero, and never "-0".
std::string Rounded(double value)
{
    // Adding 0.0 turns the -0.0 that std::round gives for -0.4 into 0.0.
    return Fixed(std::round(value) + 0.0, 0);
}

}  // namespace

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

std::string AngleForm(std::string_view radians, ZeroAngle zero)
{
    const double degrees = FiniteOrZero(cxf::ParseDecimal(radians) * 180.0 / kPi);
    // A value that rounds to zero degrees, such as 0.005 rad (about 0.29°), takes the zero form.
    if (std::round(degrees) == 0.0)
        return zero == ZeroAngle::OneDecimal ? "0.0" : "0.00";
    return Rounded(degrees);
}

std::string HeightForm(std::string_view tenthsOfMm, double scale)
{
    return Fixed(FiniteOrZero(cxf::ParseDecimal(tenthsOfMm) / 10.0 * scale), 4);
}

std::string SymbolScaleForm(double scale)
{
    return Rounded(FiniteOrZero(scale));
}

std::string FiducialHeightForm(double scale)
{
    return Rounded(FiniteOrZero(2.5 * scale));
}

std::string SymbolCodeForm(std::string_view code)
{
    return std::to_string(cxf::ParseInteger(code));
}

}  // namespace quarvex
