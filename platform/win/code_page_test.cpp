#include "platform/win/code_page.h"
#include "platform/win/utf8.h"

#include <gtest/gtest.h>

#include <utility>

namespace win {
namespace {

TEST(CodePageTest, BytesStandForTheirCharacters)
{
    EXPECT_EQ(FromCodePage('A'), U'A');
    EXPECT_EQ(FromCodePage(0x80), U'\u20AC');
    EXPECT_EQ(FromCodePage(0x9F), U'\u0178');
    EXPECT_EQ(FromCodePage(0x81), U'\u0081');   // unassigned: its control character
    EXPECT_EQ(FromCodePage(0xE0), U'\u00E0');
    // Every byte comes back as itself.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = FromCodePage(static_cast<unsigned char>(byte));
        std::string utf8;
        AppendUtf8(utf8, c);
        EXPECT_EQ(ToCodePage(utf8), std::string(1, static_cast<char>(byte))) << byte;
    }
}

TEST(CodePageTest, TextThatTheCodePageCannotHoldIsRefused)
{
    EXPECT_EQ(ToCodePage("C:\\Citt\xC3\xA0 \xE2\x82\xAC"), "C:\\Citt\xE0 \x80");
    EXPECT_EQ(ToCodePage(""), "");
    const char* refused[] = {
        "\xE2\x82",             // cut short
        "\xC3\x28",             // a broken sequence
        "\xC0\xAF",             // an overlong '/'
        "\xED\xA0\x80",         // a surrogate
        "\xE4\xB8\xAD",         // a character of no Western code page
        "\xF0\x9F\x98\x80",     // beyond the basic plane
        "\xE0",                 // a code-page byte, not UTF-8
        "\xF8\x90\x80\x80",     // no lead byte
    };
    for (const char* text : refused)
        EXPECT_FALSE(ToCodePage(text)) << text;
}

// What the platform's fields give back: a character the code page lacks as '?'.
TEST(CodePageTest, TextComesBackWithinTheCodePage)
{
    EXPECT_EQ(CodePageByte(U'\u20AC'), '\x80');
    EXPECT_EQ(CodePageByte(U'\u0081'), '\x81');
    EXPECT_EQ(CodePageByte(U'\u0142'), '?');
    const std::pair<const char*, const char*> cases[] = {
        {"x\xC5\x82", "x?"},                               // x and l with stroke
        {"Citt\xC3\xA0 \xE2\x82\xAC \xC5\xA0", "Citt\xC3\xA0 \xE2\x82\xAC \xC5\xA0"},   // all in it
        {"\xE4\xB8\xAD\xE6\x96\x87.dwg", "??.dwg"},
        {"\xC2\x80", "?"},                                   // the control the euro sign displaced
        {"Citt\xE0", "Citt\xE0"},                               // single-byte text already
        {"", ""},
    };
    for (const auto& [text, within] : cases)
        EXPECT_EQ(WithinCodePage(text), within) << text;
}

}  // namespace
}  // namespace win
