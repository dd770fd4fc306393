// Names compared as the platform compares them: equal without regard to case
// for every letter (Unicode simple case folding of UTF-8 names), and listed in
// the order of their upper-case form, byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace win {

// ASCII letters only, for what the platform spells in ASCII: drive letters,
// hex digits, the listing order below.
inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline unsigned char UpperAscii(char c)
{
    return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
}

// The order of the platform's folder listings: by upper-case form, byte by byte.
inline bool LessByUpperCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return UpperAscii(a[i]) < UpperAscii(b[i]);
    return a.size() < b.size();
}

// Each character of the name in its simple case folding. A byte that belongs
// to no sound UTF-8 sequence stands for itself, apart from every character.
std::u32string FoldCase(std::string_view name);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace win
