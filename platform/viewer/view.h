// How the drawing lies on the control: north up, one scale for both axes.
#pragma once

#include "platform/viewer/drawing.h"

#include <QPointF>
#include <QSize>

namespace viewer {

struct View {
    double scale = 1;                  // pixels per drawing unit
    double centreX = 0, centreY = 0;   // the drawing point at the control's centre
    QSize size;                        // the control's, in pixels

    QPointF ToScreen(double x, double y) const;
    // The drawing point under a pixel.
    QPointF ToDrawing(QPointF pixel) const;
    // Scaled by factor, the drawing point under pixel staying where it is.
    View ZoomedAbout(QPointF pixel, double factor) const;
    View PannedBy(QPointF pixels) const;
};

// The whole drawing, aspect kept, with margin pixels left free on every side.
View FitView(const Drawing& drawing, QSize size, int margin);

}  // namespace viewer
