#include "platform/win/name_case.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(NameCaseTest, EveryLetterFoldsAsSimpleCaseFoldingHasIt)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Citt\xC3\xA0", "CITT\xC3\x80", true},              // à and À
        {"\xC3\x9F", "\xE1\xBA\x9E", true},                  // ß and capital ẞ
        {"\xCF\x82", "\xCE\xA3", true},                      // final ς and Σ
        {"\xE2\x84\xAA", "k", true},                         // the Kelvin sign, three bytes for one
        {"\xC4\xB1", "I", false},                            // dotless ı is no I
        {"\xC3\x9F", "ss", false},                           // one letter, not two
        {"Citt\xE0", "CITT\xC3\x80", false},                 // a Latin-1 byte is no letter
        {"Citt\xE0", "Citt\xE0", true},
        {"\xE0", "\xC0", false},                             // nor are stray bytes folded
        {"A", "AA", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace win
