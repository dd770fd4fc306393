/*
 * Maps between code-page bytes and Unicode characters. Bytes below 0x80 and from 0xA0 up stand for
 * the character of the same number. The 32 bytes in between go through one table, which is read in
 * both directions. ToCodePage and WithinCodePage walk UTF-8 text one character at a time with
 * NextCharacter. On the first character without a byte, ToCodePage refuses the whole text, while
 * WithinCodePage keeps the text as UTF-8 and puts '?' in that character's place.
 */
#include "platform/win/code_page.h"

#include "platform/win/utf8.h"

#include <array>

namespace win {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> ByteFor(char32_t c)
{
    // Characters in these two ranges are their own byte; for example, U+00E0 gives byte 0xE0.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The table's index gives the byte, so entry 5 gives 0x85.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

}  // namespace

char32_t FromCodePage(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::optional<std::string> ToCodePage(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto c = NextCharacter(utf8);
        // Text that NextCharacter cannot decode and a character without a byte both end in
        // nullopt, so broken UTF-8 is refused like an unheld character.
        const auto byte = c ? ByteFor(*c) : std::nullopt;
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

char CodePageByte(char32_t c)
{
    return ByteFor(c).value_or('?');
}

std::string WithinCodePage(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    for (std::string_view rest = utf8; !rest.empty();) {
        const auto c = NextCharacter(rest);
        // The first undecodable character returns the whole input as it came and drops what text
        // has gathered.
        if (!c)
            return std::string(utf8);
        if (ByteFor(*c))
            AppendUtf8(text, *c);
        else
            text += '?';
    }
    return text;
}

}  // namespace win
