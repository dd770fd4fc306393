// Numbers read and written as the map files have them: '.' as the decimal
// point whatever the user's locale.
#pragma once

#include <string>

namespace scrutel {

// atoi's form: leading white space, an optional sign, digits up to the first
// other character; 0 when there are none. Saturates at the int range.
int ParseInt(const std::string& text);

// atof's form in the C locale; 0 when no number starts the text.
double ParseReal(const std::string& text);

// (int)(value + 0.5), truncating toward zero; saturates at the int range and
// gives 0 for a value that is not a number.
int RoundedInt(double value);

// printf in the C locale.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace scrutel
