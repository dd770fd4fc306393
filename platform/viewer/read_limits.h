// How far the control reads a drawing: a budget of geometry, and a time
// limit that grows with the file, so that no file can take the host's memory
// or hang it. Past either, reading stops and what was read is shown.
#pragma once

#include "platform/viewer/drawing.h"

#include <chrono>
#include <cstddef>

namespace viewer {

class ReadLimits {
public:
    // 128 MB of geometry: a 500 MB drawing of the DXF conversion's holds some 40.
    static constexpr std::size_t kGeometryBudget = std::size_t{128} << 20;

    // 4 s, and 100 ms for each megabyte of the file: some four times what
    // reading one of the DXF conversion's drawings takes on a quiet machine,
    // twice on a busy one. A small file full of copies of a block stops in seconds.
    static ReadLimits ForFile(std::size_t fileBytes);

    bool Reached(const Drawing& drawing) const;
    // Until the time limit, at least zero.
    std::chrono::milliseconds TimeLeft() const;

private:
    explicit ReadLimits(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}

    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace viewer
