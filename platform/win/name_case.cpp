#include "platform/win/name_case.h"

#include "platform/win/utf8.h"

#include <unicode/uchar.h>

namespace win {
namespace {

// Beyond the last code point, so that a stray byte never equals a character.
constexpr char32_t kStrayByte = 0x110000;

}  // namespace

std::u32string FoldCase(std::string_view name)
{
    std::u32string folded;
    folded.reserve(name.size());
    while (!name.empty()) {
        if (const auto c = NextCharacter(name)) {
            folded += static_cast<char32_t>(u_foldCase(static_cast<UChar32>(*c), U_FOLD_CASE_DEFAULT));
        } else {
            folded += kStrayByte + static_cast<unsigned char>(name[0]);
            name.remove_prefix(1);
        }
    }
    return folded;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return FoldCase(a) == FoldCase(b);
}

}  // namespace win
