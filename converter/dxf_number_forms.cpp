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

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the digits from `at`; how many there were in `count`.
std::size_t SkipDigits(std::string_view text, std::size_t at, std::size_t& count)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    count += at - start;
    return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at)
{
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// Halves away from zero, and never "-0".
std::string Rounded(double value)
{
    return Fixed(std::round(value) + 0.0, 0);
}

}  // namespace

double FiniteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

CoordinateText ClassifyCoordinate(std::string_view value)
{
    while (!value.empty() && IsBlank(value.back()))
        value.remove_suffix(1);
    std::size_t at = 0;
    while (at < value.size() && IsBlank(value[at]))
        ++at;
    std::size_t digits = 0;
    at = SkipDigits(value, SkipSign(value, at), digits);
    if (at < value.size() && value[at] == '.')
        at = SkipDigits(value, at + 1, digits);
    if (digits == 0)
        return CoordinateText::NotANumber;
    // Without an exponent, a map file's line (a piece of at most 98
    // characters) cannot exceed a double.
    if (at == value.size())
        return CoordinateText::Number;
    if (value[at] != 'e' && value[at] != 'E')
        return CoordinateText::NotANumber;
    std::size_t exponentDigits = 0;
    if (SkipDigits(value, SkipSign(value, at + 1), exponentDigits) != value.size() || exponentDigits == 0)
        return CoordinateText::NotANumber;
    return std::isfinite(cxf::ParseFloating(value)) ? CoordinateText::Number : CoordinateText::OutOfRange;
}

std::string AngleForm(std::string_view radians, ZeroAngle zero)
{
    const double degrees = FiniteOrZero(cxf::ParseDecimal(radians) * 180.0 / kPi);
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
