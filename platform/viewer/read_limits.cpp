#include "platform/viewer/read_limits.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr std::chrono::milliseconds kLeastTime{4000};
constexpr std::chrono::milliseconds kTimePerMegabyte{100};

}  // namespace

ReadLimits ReadLimits::ForFile(std::size_t fileBytes)
{
    const auto megabytes = static_cast<std::chrono::milliseconds::rep>(fileBytes >> 20);
    return ReadLimits(std::chrono::steady_clock::now() + kLeastTime + kTimePerMegabyte * megabytes);
}

bool ReadLimits::Reached(const Drawing& drawing) const
{
    return drawing.Bytes() >= kGeometryBudget || std::chrono::steady_clock::now() >= deadline_;
}

std::chrono::milliseconds ReadLimits::TimeLeft() const
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds{0});
}

}  // namespace viewer
