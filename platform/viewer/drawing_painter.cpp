#include "platform/viewer/drawing_painter.h"

#include "platform/mfc/text_edge.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace viewer {
namespace {

// Far beyond any screen, yet small enough that the painter's clipping stays quick.
constexpr double kFarPixel = 1e6;
constexpr double kMarkerRadius = 3;
constexpr double kSmallestText = 3;   // pixels; smaller texts are left out, as unreadable
// A font's pixel size for a given height of capitals.
constexpr double kEmPerCapHeight = 1.4;

QPointF Clamped(QPointF p)
{
    return {std::clamp(p.x(), -kFarPixel, kFarPixel), std::clamp(p.y(), -kFarPixel, kFarPixel)};
}

class Painter {
public:
    Painter(QPainter& painter, const Drawing& drawing, const View& view)
        : painter_(painter), drawing_(drawing), view_(view),
          screen_(-kMarkerRadius, -kMarkerRadius, view.size.width() + 2 * kMarkerRadius,
                  view.size.height() + 2 * kMarkerRadius)
    {
    }

    void Paths();
    void Markers();
    void Labels();

private:
    QPointF At(float x, float y) const { return Clamped(view_.ToScreen(x, y)); }
    void Pen(QRgb colour);

    QPainter& painter_;
    const Drawing& drawing_;
    const View& view_;
    QRectF screen_;
    std::vector<QPointF> points_;
    QRgb pen_ = 0;
    bool hasPen_ = false;
};

void Painter::Pen(QRgb colour)
{
    if (hasPen_ && pen_ == colour)
        return;
    painter_.setPen(QPen(QColor::fromRgb(colour), 0));
    pen_ = colour;
    hasPen_ = true;
}

// A path smaller than a pixel is one point; one off the screen is skipped.
void Painter::Paths()
{
    const std::vector<Drawing::Vertex>& vertices = drawing_.Vertices();
    for (const Path& path : drawing_.Paths()) {
        const QRectF box = QRectF(At(path.box.minX, path.box.maxY), At(path.box.maxX, path.box.minY));
        if (!box.intersects(screen_) && !screen_.contains(box.topLeft()))
            continue;
        Pen(path.colour);
        if (box.width() < 1 && box.height() < 1) {
            painter_.drawPoint(box.center());
            continue;
        }
        points_.clear();
        for (std::uint32_t i = path.first; i < path.first + path.count; ++i) {
            const QPointF p = At(vertices[i].x, vertices[i].y);
            if (points_.empty() || std::abs(p.x() - points_.back().x()) >= 0.5 ||
                std::abs(p.y() - points_.back().y()) >= 0.5)
                points_.push_back(p);
        }
        const QPointF last = At(vertices[path.first + path.count - 1].x, vertices[path.first + path.count - 1].y);
        if (points_.back() != last)
            points_.push_back(last);
        painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    }
}

void Painter::Markers()
{
    for (const Marker& marker : drawing_.Markers()) {
        const QPointF p = At(marker.x, marker.y);
        if (!screen_.contains(p))
            continue;
        Pen(marker.colour);
        painter_.drawLine(p - QPointF(kMarkerRadius, 0), p + QPointF(kMarkerRadius, 0));
        painter_.drawLine(p - QPointF(0, kMarkerRadius), p + QPointF(0, kMarkerRadius));
        if (marker.shape == MarkerShape::CircledCross)
            painter_.drawEllipse(p, kMarkerRadius, kMarkerRadius);
    }
}

// Anchor 1-12: the text's left, centre or right; its base line, middle, top or bottom.
QPointF AnchorOffset(Anchor anchor, const QFontMetricsF& metrics, double width)
{
    const int column = (anchor - 1) % 3;
    const int row = (anchor - 1) / 3;
    const double dx = -width * column / 2.0;
    const double dy = row == 0 ? 0 : row == 1 ? metrics.capHeight() / 2 : row == 2 ? metrics.capHeight()
                                                                                 : -metrics.descent();
    return {dx, dy};
}

void Painter::Labels()
{
    QFont font = painter_.font();
    const double diagonal = std::hypot(view_.size.width(), view_.size.height());
    for (const Label& label : drawing_.Labels()) {
        const double pixels = label.height * view_.scale;
        if (pixels < kSmallestText || label.length == 0)
            continue;
        const QPointF p = At(label.x, label.y);
        // A text reaches at most its length in heights from its point.
        const double reach = pixels * (label.length + 2);
        if (reach < diagonal * 4 && !screen_.adjusted(-reach, -reach, reach, reach).contains(p))
            continue;
        const QString text = mfc::ToQt(drawing_.Text(label));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(pixels * kEmPerCapHeight, kFarPixel)))));
        painter_.setFont(font);
        Pen(label.colour);
        painter_.save();
        painter_.translate(p);
        painter_.rotate(-label.angle * 180.0 / M_PI);
        const QFontMetricsF metrics(font);
        const double width = label.anchor == kBaseLeft ? 0 : metrics.horizontalAdvance(text);
        painter_.drawText(AnchorOffset(label.anchor, metrics, width), text);
        painter_.restore();
    }
}

}  // namespace

void PaintDrawing(QPainter& painter, const Drawing& drawing, const View& view)
{
    Painter paint(painter, drawing, view);
    paint.Paths();
    paint.Markers();
    paint.Labels();
}

}  // namespace viewer
