// AutoLISP's command line as far as the host reads it: a list of a function
// name and atoms (texts in double quotes with \" \\ \n \r \t, integers, reals,
// nil, symbols), and values in AutoLISP's printed form. Texts are UTF-8 outside
// and wide inside.
#pragma once

#include "platform/acad/result_buffer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace acad {

struct LispAtom {
    enum class Kind { Text, Integer, Real, Nil, Symbol };
    Kind kind = Kind::Nil;
    std::wstring text;         // Text, Symbol
    long long integer = 0;
    double real = 0;
};

// "(NAME ATOM ...)"; nothing, with AutoLISP's reason, for a line that cannot be read.
std::optional<std::vector<LispAtom>> ReadLispList(std::string_view line, std::string& error);

// The argument list of a call: texts, integers (RTSHORT when they fit a short,
// RTLONG when a long, else RTREAL) and reals, nil as RTNIL. Null for no atoms;
// a symbol is set to nullopt's error.
std::optional<resbuf*> ArgumentList(const std::vector<LispAtom>& atoms, std::size_t from, std::string& error);

// A value as AutoLISP prints it: "text", 12, 1.5, nil, T; a list of several
// elements in parentheses.
std::string PrintLisp(const resbuf* value);

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace acad
