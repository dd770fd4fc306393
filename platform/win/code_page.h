// The Windows code page of the suite's text files and drawings (1252): what
// each byte stands for, and text turned back into those bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win {

// The character a byte stands for. The five bytes the code page leaves
// unassigned stand for the control characters of the same code, as the
// platform's conversion gives them.
char32_t FromCodePage(unsigned char byte);

// UTF-8 text as the code page's bytes; nothing when the text is not valid
// UTF-8 or holds a character that the code page cannot hold.
std::optional<std::string> ToCodePage(std::string_view utf8);

// The byte that stands for the character; '?' for a character the code page
// lacks, as the platform's conversion gives it.
char CodePageByte(char32_t c);

// UTF-8 text as it comes back through the code page: every character it
// lacks is '?'. Text that is no valid UTF-8 is single-byte text already and
// comes back unchanged.
std::string WithinCodePage(std::string_view utf8);

}  // namespace win
