/*
 * Rewrites UTF-8 text from GDAL in two independent passes. Unescaped turns each \U+ with four hex
 * digits into that character's UTF-8. WithWindowsCharacters turns the two-byte UTF-8 of U+0080 to
 * U+009F into the character win::FromCodePage gives for that byte.
 */
#include "platform/viewer/dxf/dxf_text.h"

#include "platform/win/code_page.h"
#include "platform/win/utf8.h"

#include <charconv>

namespace viewer::dxf {
namespace {

constexpr std::string_view kEscape = "\\U+";
constexpr std::size_t kHexDigits = 4;

// A half of a surrogate pair stands for no character of its own.
void AppendCharacter(std::string& out, char32_t c)
{
    // A lone surrogate such as \U+D83D becomes U+FFFD, even when another escape for the other half
    // follows it.
    win::AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : c);
}

}  // namespace

std::string WithWindowsCharacters(std::string_view text)
{
    // U+0080 to U+009F: C2 80 to C2 9F.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // For example C2 80, which is U+0080, becomes the code page's character for byte 0x80. A
        // C2 as the last byte is copied as it stands, because next is then 0.
        if (text[i] == '\xC2' && next >= 0x80 && next <= 0x9F) {
            win::AppendUtf8(out, win::FromCodePage(static_cast<unsigned char>(next)));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t escape = text.find(kEscape, at);
        // When fewer than four characters follow the last escape, the rest is copied unchanged.
        if (escape == std::string_view::npos || text.size() - escape < kEscape.size() + kHexDigits) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, escape - at);
        const char* digits = text.data() + escape + kEscape.size();
        unsigned code = 0;
        const auto [end, ec] = std::from_chars(digits, digits + kHexDigits, code, 16);
        // The escape is taken only when all four characters are hex digits. In "\U+00G1" the parse
        // stops at G, so that escape is kept.
        if (ec == std::errc() && end == digits + kHexDigits) {
            AppendCharacter(out, code);
            at = escape + kEscape.size() + kHexDigits;
        } else {
            out += kEscape;
            // Scanning resumes right after "\U+", so the characters that follow are copied as
            // ordinary text.
            at = escape + kEscape.size();
        }
    }
    return out;
}

}  // namespace viewer::dxf
