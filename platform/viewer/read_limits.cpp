/*
 * Derives a read's deadline from the bytes the file holds, and tells when a drawing has reached
 * either its geometry budget or that deadline.
 */
#include "platform/viewer/read_limits.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr std::chrono::milliseconds kLeastTime{4000};
constexpr std::chrono::milliseconds kTimePerMegabyte{100};
// Past this many megabytes the time is kLongest: the product never overflows.
constexpr std::uint64_t kMegabytesToLongest = (ReadLimits::kLongest - kLeastTime) / kTimePerMegabyte;

}  // namespace

std::chrono::milliseconds ReadLimits::TimeFor(std::uint64_t heldBytes)
{
    // Whole megabytes, capped at 260: 10 MB gives 4000 + 10 × 100 = 5000 ms, and any size past 260
    // MB gives 30000 ms.
    const std::uint64_t megabytes = std::min(heldBytes >> 20, kMegabytesToLongest);
    return kLeastTime + kTimePerMegabyte * static_cast<std::chrono::milliseconds::rep>(megabytes);
}

ReadLimits ReadLimits::ForFile(std::uint64_t heldBytes)
{
    return ReadLimits(Clock::now() + TimeFor(heldBytes));
}

bool ReadLimits::Reached(const Drawing& drawing) const
{
    return drawing.Bytes() >= kGeometryBudget || Clock::now() >= deadline_;
}

}  // namespace viewer
