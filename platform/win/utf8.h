// UTF-8, the encoding of the suite's names and texts in memory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win {

// The first character of the text, which is then taken off it; nothing, and
// the text left as it was, for a malformed sequence, an overlong form or a
// surrogate.
std::optional<char32_t> NextCharacter(std::string_view& text);

// Appends the character's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace win
