#include "converter/coordinate_text.h"

#include <cmath>

#include "cadastral/values.h"

namespace quarvex {

namespace {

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

}  // namespace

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

}  // namespace quarvex
