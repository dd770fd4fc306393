// A drawing being read a step at a time, so that the event loop runs between
// the steps: the dialog holding the control answers while it reads.
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

#include <chrono>
#include <optional>

namespace viewer {

class Reading {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Reading() = default;

    // A descriptor that becomes readable when there is more to take; -1 when
    // the next step may run at once.
    virtual int Awaited() const = 0;
    // When the next step is due even if nothing comes: a limit.
    virtual Clock::time_point Due() const = 0;
    // Takes what there is, briefly; how the reading ended, once it has.
    virtual std::optional<ReadEnd> Step() = 0;
};

}  // namespace viewer
