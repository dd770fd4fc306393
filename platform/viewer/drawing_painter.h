// Paints a drawing as the view places it: whole, or a slice at a time, so
// that a large drawing never holds the event loop for long.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/view.h"

#include <chrono>
#include <memory>

class QPainter;

namespace viewer {

// Each slice goes on from where the one before stopped, on the same picture.
// The drawing and the view must not change meanwhile.
class DrawingPainter {
public:
    using Clock = std::chrono::steady_clock;

    DrawingPainter(const Drawing& drawing, const View& view);
    ~DrawingPainter();
    DrawingPainter(const DrawingPainter&) = delete;
    DrawingPainter& operator=(const DrawingPainter&) = delete;

    // Paints on until all is painted (true), or until the time is up.
    bool PaintUntil(QPainter& painter, Clock::time_point until);

private:
    class Painter;
    std::unique_ptr<Painter> painter_;
};

void PaintDrawing(QPainter& painter, const Drawing& drawing, const View& view);

}  // namespace viewer
