// Paints a drawing as the view places it.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/view.h"

class QPainter;

namespace viewer {

void PaintDrawing(QPainter& painter, const Drawing& drawing, const View& view);

}  // namespace viewer
