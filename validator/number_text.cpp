/*
 * Parses and formats numbers without regard to the process locale. Integers are read by hand, with
 * saturation, and reals go through strtod_l with a C locale created once. Formatting switches the
 * calling thread to that locale only for the duration of the call, through ClassicScope.
 */
#include "validator/number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace scrutel {
namespace {

locale_t ClassicLocale()
{
    // Created on the first call; the static initialisation also makes that first call safe from
    // several threads.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// Makes the C locale current on this thread for the lifetime of the object.
class ClassicScope {
public:
    // uselocale returns the thread's locale before the switch, which the destructor puts back, so
    // callers see no change.
    ClassicScope() : previous_(uselocale(ClassicLocale())) {}
    ~ClassicScope() { uselocale(previous_); }
    ClassicScope(const ClassicScope&) = delete;
    ClassicScope& operator=(const ClassicScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace

int ParseInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    // Reading stops at the first non-digit, so "12.9" gives 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping just past INT_MAX + 1 keeps the long long from overflowing, and keeping INT_MAX
        // + 1 lets "-2147483648" negate to exactly INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double ParseReal(const std::string& text)
{
    return strtod_l(text.c_str(), nullptr, ClassicLocale());
}

int RoundedInt(double value)
{
    // Adding 0.5 and then truncating gives -2.7 → -2.2 → -2 and 149.6 → 150.1 → 150.
    double shifted = value + 0.5;
    if (std::isnan(shifted))
        return 0;
    // The range is checked before the cast, because converting an out-of-range double to int is
    // undefined.
    if (shifted >= static_cast<double>(INT_MAX) + 1.0)
        return INT_MAX;
    if (shifted <= static_cast<double>(INT_MIN) - 1.0)
        return INT_MIN;
    return static_cast<int>(shifted);
}

std::string FormatText(const char* format, ...)
{
    ClassicScope classic;
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf consumes args, so the second pass needs its own copy.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    // A length of 0 or a negative length from a formatting error both give an empty string.
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        // The length excludes the terminating null that vsnprintf wrote into the buffer.
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

}  // namespace scrutel
