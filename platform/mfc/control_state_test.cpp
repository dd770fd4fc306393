#include "platform/mfc/control_state.h"

#include <gtest/gtest.h>

namespace mfc {
namespace {

TEST(ControlState, HexBytesWithCommentsAndFaultsNamingTheirLine)
{
    std::string error;
    EXPECT_EQ(DecodeControlState("# head\n00 03  # version\r\n\tff Aa\n", error), std::string("\x00\x03\xFF\xAA", 4));
    for (const char* bad : {"00\n0g", "00\n123", "00\n1"}) {
        EXPECT_FALSE(DecodeControlState(bad, error)) << bad;
        EXPECT_TRUE(error.starts_with("line 2: not a byte in hexadecimal")) << error;
    }
}

}  // namespace
}  // namespace mfc
