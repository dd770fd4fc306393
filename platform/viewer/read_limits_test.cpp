#include "platform/viewer/read_limits.h"

#include <gtest/gtest.h>

#include <limits>

namespace viewer {
namespace {

// The time grows with what the file holds, up to its cap, and no size
// overflows it.
TEST(ReadLimits, TheTimeGrowsWithTheBytesHeldUpToItsCap)
{
    using std::chrono::milliseconds;
    const std::pair<std::uint64_t, milliseconds> cases[] = {
        {0, milliseconds{4000}},
        {std::uint64_t{10} << 20, milliseconds{5000}},
        {std::uint64_t{260} << 20, milliseconds{30000}},
        {std::uint64_t{3} << 30, milliseconds{30000}},
        {std::uint64_t{20} << 40, milliseconds{30000}},
        {std::numeric_limits<std::uint64_t>::max(), milliseconds{30000}},
    };
    for (const auto& [bytes, time] : cases)
        EXPECT_EQ(ReadLimits::TimeFor(bytes), time) << bytes;
}

}  // namespace
}  // namespace viewer
