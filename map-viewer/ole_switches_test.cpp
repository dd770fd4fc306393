/*
 * Checks HasOleServerSwitch on a table of argument lists. The four exact spellings count anywhere
 * in the list, while another case, no prefix, a doubled prefix, extra characters or an empty
 * string do not.
 */
#include "map-viewer/ole_switches.h"

#include <gtest/gtest.h>

namespace vedrano {
namespace {

TEST(OleSwitches, OnlyTheFourSpellingsCount)
{
    const struct {
        std::vector<std::string> arguments;
        bool server;
    } cases[] = {
        {{"/Embedding"}, true},
        {{"-Embedding"}, true},
        {{"/Automation"}, true},
        {{"-Automation"}, true},
        {{"mappa.dwf", "-Automation"}, true},
        {{}, false},
        {{"/embedding"}, false},
        {{"-AUTOMATION"}, false},
        {{"Embedding"}, false},
        {{"--Embedding"}, false},
        {{"/Embedding2"}, false},
        {{"/"}, false},
        {{""}, false},
    };
    // PrintToString names the failing argument list.
    for (const auto& c : cases)
        EXPECT_EQ(HasOleServerSwitch(c.arguments), c.server) << ::testing::PrintToString(c.arguments);
}

}  // namespace
}  // namespace vedrano
