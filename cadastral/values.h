// Value forms of CXF lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cxf {

// The line less its trailing line end ('\n', and '\r' before it).
std::string_view WithoutLineEnd(std::string_view line);

// What a value holds that no output can keep as it stands: a CR, which would
// split its line, or else a NUL, which ends a text for many readers.
enum class StrayByte { None, CarriageReturn, Nul };
StrayByte FindStrayByte(std::string_view value);

// Every blank, tab, CR and LF removed, wherever they stand.
std::string WithoutBlanks(std::string_view text);

// Blank, tab, CR and LF removed at both ends.
std::string_view Trimmed(std::string_view text);

// atoi's form: leading white space, an optional sign, digits up to the first
// other character; 0 when there are none. Saturates instead of overflowing.
std::int64_t ParseInteger(std::string_view text);

// atof's form in the C locale ('.' decimal point): 0 when no number starts the text.
double ParseDecimal(std::string_view text);

// The longest leading decimal number (sign, digits with '.', exponent) after
// white space, 0 without one. Narrower than ParseDecimal, which would also
// take hexadecimal, "inf" and "nan".
double ParseFloating(std::string_view text);

// Blanks and tabs, then a decimal number that is exact in a double and
// nothing after it: the form of nearly every coordinate line, read in one
// pass as ParseFloating reads it. False for any other text, value untouched.
bool ParsePlainDecimal(std::string_view text, double& value);

}  // namespace cxf
