// Lengths as the installers' fixed buffers count them: in characters, not bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace installers {

// The characters of UTF-8 text: every byte that does not continue a character.
inline std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace installers
