// How far the control reads a drawing: a budget of geometry, and a time
// limit that grows with the bytes the file really holds, so that no file can
// take the host's memory or hang it. Past either, reading stops and what was
// read is shown.
#pragma once

#include "platform/viewer/drawing.h"

#include <chrono>
#include <cstdint>
#include <cstddef>

namespace viewer {

class ReadLimits {
public:
    using Clock = std::chrono::steady_clock;

    // 128 MB of geometry: a 500 MB drawing of the DXF conversion's holds some 40.
    static constexpr std::size_t kGeometryBudget = std::size_t{128} << 20;
    // Whatever the file, no reading takes longer.
    static constexpr std::chrono::milliseconds kLongest{30000};

    // 4 s, and 100 ms for each megabyte the file holds: some four times what
    // reading one of the DXF conversion's drawings takes on a quiet machine,
    // twice on a busy one. A small file full of copies of a block stops in
    // seconds, and so does a large one that is mostly holes.
    static ReadLimits ForFile(std::uint64_t heldBytes);
    static std::chrono::milliseconds TimeFor(std::uint64_t heldBytes);

    bool Reached(const Drawing& drawing) const;
    Clock::time_point Deadline() const { return deadline_; }

private:
    explicit ReadLimits(Clock::time_point deadline) : deadline_(deadline) {}

    Clock::time_point deadline_;
};

}  // namespace viewer
