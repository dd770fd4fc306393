#include "platform/viewer/view.h"

#include <algorithm>

namespace viewer {

QPointF View::ToScreen(double x, double y) const
{
    return {size.width() / 2.0 + (x - centreX) * scale, size.height() / 2.0 - (y - centreY) * scale};
}

QPointF View::ToDrawing(QPointF pixel) const
{
    return {centreX + (pixel.x() - size.width() / 2.0) / scale, centreY - (pixel.y() - size.height() / 2.0) / scale};
}

View View::ZoomedAbout(QPointF pixel, double factor) const
{
    const QPointF fixed = ToDrawing(pixel);
    View zoomed = *this;
    zoomed.scale = scale * factor;
    // Moves the centre so that the fixed point maps to the same pixel again.
    zoomed.centreX = fixed.x() - (pixel.x() - size.width() / 2.0) / zoomed.scale;
    zoomed.centreY = fixed.y() + (pixel.y() - size.height() / 2.0) / zoomed.scale;
    return zoomed;
}

View View::PannedBy(QPointF pixels) const
{
    View panned = *this;
    panned.centreX -= pixels.x() / scale;
    panned.centreY += pixels.y() / scale;
    return panned;
}

View FitView(const Drawing& drawing, QSize size, int margin)
{
    const Bounds box = drawing.FitExtent();
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    const double roomX = std::max(size.width() - 2 * margin, 1);
    const double roomY = std::max(size.height() - 2 * margin, 1);
    View view;
    view.size = size;
    view.centreX = (box.minX + box.maxX) / 2;
    view.centreY = (box.minY + box.maxY) / 2;
    // A single point, or a line along one axis, gets a scale from what it has.
    const double span = std::max({width / roomX, height / roomY, 1e-9});
    view.scale = 1 / span;
    return view;
}

}  // namespace viewer
