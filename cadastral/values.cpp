#include "cadastral/values.h"

#include <locale.h>

#include <cfloat>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace cxf {
namespace {

// The C library's white space in the C locale: what atoi and atof skip.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every value line of a record is looked through, and nearly none holds a
// CR or NUL: eight bytes are tested at once, with the tests for a zero byte
// in a word and in the word against CRs, which are exact.
constexpr std::uint64_t kOnes = 0x0101010101010101;

bool HasZeroByte(std::uint64_t word)
{
    return ((word - kOnes) & ~word & (kOnes << 7)) != 0;
}

bool HoldsStrayByte(std::uint64_t word)
{
    return HasZeroByte(word) || HasZeroByte(word ^ (kOnes * '\r'));
}

bool MayHoldStrayByte(std::string_view value)
{
    std::uint64_t word = kOnes * ' ';
    if (value.size() < sizeof word) {
        std::memcpy(&word, value.data(), value.size());
        return HoldsStrayByte(word);
    }
    // Whole words, then the last eight bytes, which may overlap the word before.
    for (std::size_t at = 0; at + sizeof word < value.size(); at += sizeof word) {
        std::memcpy(&word, value.data() + at, sizeof word);
        if (HoldsStrayByte(word))
            return true;
    }
    std::memcpy(&word, value.data() + value.size() - sizeof word, sizeof word);
    return HoldsStrayByte(word);
}

// Plain decimal text (sign, digits with '.', exponent, nothing after) with at
// most 15 significant digits and a power of ten up to 10^22: both numbers are
// exact doubles, so one multiplication or division rounds the value correctly,
// as the C library would. False for anything else, with value untouched.
static_assert(FLT_EVAL_METHOD == 0, "the fast path needs double arithmetic in double precision");
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Every map coordinate goes through here: one pass over the bytes, with no
// more than a test and a step for each.
bool ExactDecimal(std::string_view text, double& value)
{
    constexpr int kMaxPower = 22;
    constexpr int kMaxDigits = 15;
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    int significant = 0, exponent = 0, digitCount = 0;
    bool point = false;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            if (*p != '.' || point)
                break;
            point = true;
            continue;
        }
        ++digitCount;
        exponent -= point;
        if (mantissa == 0 && digit == 0)
            continue;   // a leading zero adds no precision
        if (++significant > kMaxDigits)
            return false;   // too many to be exact
        mantissa = mantissa * 10 + digit;
    }
    if (digitCount == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        if (p == end || static_cast<unsigned char>(*p) - unsigned{'0'} > 9)
            return false;
        int written = 0;
        for (; p != end && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9; ++p) {
            written = written * 10 + (*p - '0');
            if (written > 2 * kMaxPower)
                return false;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (p != end || exponent < -kMaxPower || exponent > kMaxPower)
        return false;
    const double exact = static_cast<double>(mantissa);
    const double scaled = exponent < 0 ? exact / kPowers[-exponent] : exact * kPowers[exponent];
    value = negative ? -scaled : scaled;
    return true;
}

}  // namespace

std::string_view WithoutLineEnd(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    }
    return line;
}

StrayByte FindStrayByte(std::string_view value)
{
    if (!MayHoldStrayByte(value))
        return StrayByte::None;
    bool nul = false;
    for (const char c : value) {
        if (c == '\r')
            return StrayByte::CarriageReturn;
        nul = nul || c == '\0';
    }
    return nul ? StrayByte::Nul : StrayByte::None;
}

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c))
            kept += c;
    return kept;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::int64_t ParseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated as a negative number, whose range reaches the minimum.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (value < (kMin + digit) / 10) {
            value = kMin;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

double ParseDecimal(std::string_view text)
{
    // Most values are a number and nothing else: read in place, without the
    // C library's slow exact path. Whatever else (a '+' sign, hexadecimal,
    // text after the number, out of range) goes the C library's way; both
    // round the same, so a value reads the same either way.
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start]))
        ++start;
    double value = 0.0;
    if (ExactDecimal(text.substr(start), value))
        return value;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

double ParseFloating(std::string_view text)
{
    std::size_t i = 0;
    const auto at = [&](auto test) { return i < text.size() && test(text[i]); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    const auto digits = [&] {
        const std::size_t from = i;
        while (at(isDigit))
            ++i;
        return i > from;
    };

    while (i < text.size() && IsSpace(text[i]))
        ++i;
    // A text that is one plain number is this form whole: skip the scan.
    double value = 0.0;
    if (ExactDecimal(text.substr(i), value))
        return value;
    if (at(isSign))
        ++i;
    bool mantissa = digits();
    if (at([](char c) { return c == '.'; })) {
        ++i;
        mantissa = digits() || mantissa;
    }
    if (!mantissa)
        return 0;
    const std::size_t end = i;
    if (at([](char c) { return c == 'e' || c == 'E'; })) {
        ++i;
        if (at(isSign))
            ++i;
        if (!digits())
            i = end;
    }
    return ParseDecimal(text.substr(0, i));
}

bool ParsePlainDecimal(std::string_view text, double& value)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return ExactDecimal(text.substr(start), value);
}

}  // namespace cxf
