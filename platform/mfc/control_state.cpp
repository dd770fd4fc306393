/*
 * Turns the hexadecimal text of a control's stored state into its bytes, line by line, stopping at
 * the first fault and naming its line.
 */
#include "platform/mfc/control_state.h"

#include "platform/mfc/text_lines.h"

namespace mfc {
namespace {

// Accepts either letter case and gives -1 for any other character.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::string> DecodeControlState(std::string_view text, std::string& error)
{
    std::string bytes;
    bool ok = true;
    ForEachLine(text, [&](int number, std::string_view line) {
        // Everything from '#' onward is dropped first, so digits inside a comment are never read.
        line = line.substr(0, line.find('#'));
        for (std::size_t i = 0; ok && i < line.size();) {
            if (Blank(line[i])) {
                ++i;
                continue;
            }
            const int high = HexDigit(line[i]);
            const int low = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
            // A byte must be exactly two digits followed by a blank or the line's end. "0g", a
            // lone "1" and "123" all fail here.
            if (high < 0 || low < 0 || (i + 2 < line.size() && !Blank(line[i + 2]))) {
                error = "line " + std::to_string(number) + ": not a byte in hexadecimal: " +
                        std::string(line.substr(i, line.find_first_of(" \t", i) - i));
                // Clearing ok stops this loop, and the loops of all later lines as well, since
                // their condition tests ok.
                ok = false;
                return;
            }
            // For example, "Aa" gives 10 * 16 + 10 = 170, the byte 0xAA.
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        }
    });
    if (!ok)
        return std::nullopt;
    return bytes;
}

}  // namespace mfc
