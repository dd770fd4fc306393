#include "platform/viewer/drawing_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>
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

bool IsFill(PathKind kind)
{
    return kind == PathKind::Fill || kind == PathKind::Hatch;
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
    // Where an origin's offset lies on the screen.
    QPointF At(std::uint32_t origin, float x, float y) const
    {
        const Origin& o = drawing_.Origins()[origin];
        return Clamped(view_.ToScreen(o.x + double(x), o.y + double(y)));
    }
    bool Visible(const Path& path, QRectF& box) const;
    // The path's vertices on the screen, those less than half a pixel from
    // the one before left out unless whole is asked for.
    void Points(const Path& path, bool whole);
    void Line(const Path& path);
    std::size_t Polygon(std::size_t index);
    void Pen(QRgb colour);
    void Label(const viewer::Label& label, double pixels);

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

bool Painter::Visible(const Path& path, QRectF& box) const
{
    box = QRectF(At(path.origin, path.box.minX, path.box.maxY), At(path.origin, path.box.maxX, path.box.minY));
    return box.intersects(screen_) || screen_.contains(box.topLeft());
}

void Painter::Points(const Path& path, bool whole)
{
    points_.clear();
    const Origin& o = drawing_.Origins()[path.origin];
    const QPointF base = view_.ToScreen(o.x, o.y);
    for (std::uint32_t i = path.first; i < path.first + path.count; ++i) {
        QPointF p;
        if (path.wide) {
            const Drawing::WideVertex& v = drawing_.WideVertices()[i];
            p = Clamped(view_.ToScreen(v.x, v.y));
        } else {
            const Drawing::Vertex& v = drawing_.Vertices()[i];
            p = Clamped(base + QPointF(v.x * view_.scale, -v.y * view_.scale));
        }
        const bool last = i + 1 == path.first + path.count;
        if (whole || last || points_.empty() || std::abs(p.x() - points_.back().x()) >= 0.5 ||
            std::abs(p.y() - points_.back().y()) >= 0.5)
            points_.push_back(p);
    }
}

// A path smaller than a pixel is one point; one off the screen is skipped.
void Painter::Line(const Path& path)
{
    QRectF box;
    if (!Visible(path, box))
        return;
    Pen(path.colour);
    if (box.width() < 1 && box.height() < 1) {
        painter_.drawPoint(box.center());
        return;
    }
    Points(path, false);
    painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

// A filled polygon: its outer ring at index and the holes that follow it,
// filled in its colour (a pattern for a hatch) and outlined in it, so that
// a polygon thinner than a pixel still shows. Returns the index after it.
std::size_t Painter::Polygon(std::size_t index)
{
    const std::vector<Path>& paths = drawing_.Paths();
    std::size_t end = index + 1;
    while (end < paths.size() && paths[end].kind == PathKind::Hole)
        ++end;
    const Path& outer = paths[index];
    QRectF box;
    if (!Visible(outer, box))
        return end;
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    for (std::size_t i = index; i < end; ++i) {
        Points(paths[i], true);
        area.addPolygon(QPolygonF(QList<QPointF>(points_.begin(), points_.end())));
        area.closeSubpath();
    }
    Pen(outer.colour);
    painter_.setBrush(QBrush(QColor::fromRgb(outer.colour),
                             outer.kind == PathKind::Hatch ? Qt::BDiagPattern : Qt::SolidPattern));
    painter_.drawPath(area);
    painter_.setBrush(Qt::NoBrush);
    return end;
}

void Painter::Paths()
{
    const std::vector<Path>& paths = drawing_.Paths();
    for (std::size_t i = 0; i < paths.size();) {
        if (IsFill(paths[i].kind)) {
            i = Polygon(i);
            continue;
        }
        if (paths[i].kind == PathKind::Line)
            Line(paths[i]);
        ++i;   // a hole without its polygon is not drawn
    }
}

void Painter::Markers()
{
    for (const Marker& marker : drawing_.Markers()) {
        const QPointF p = At(marker.origin, marker.x, marker.y);
        if (!screen_.contains(p))
            continue;
        Pen(marker.colour);
        painter_.drawLine(p - QPointF(kMarkerRadius, 0), p + QPointF(kMarkerRadius, 0));
        painter_.drawLine(p - QPointF(0, kMarkerRadius), p + QPointF(0, kMarkerRadius));
        if (marker.shape == MarkerShape::CircledCross)
            painter_.drawEllipse(p, kMarkerRadius, kMarkerRadius);
    }
}

void Painter::Labels()
{
    const double diagonal = std::hypot(view_.size.width(), view_.size.height());
    for (const viewer::Label& label : drawing_.Labels()) {
        const double pixels = label.height * view_.scale;
        if (pixels < kSmallestText || label.length == 0)
            continue;
        // A text reaches at most its length in heights from its point.
        const double reach = pixels * (label.length + 2) * kLineSpacing;
        const QPointF p = At(label.origin, label.x, label.y);
        if (reach < diagonal * 4 && !screen_.adjusted(-reach, -reach, reach, reach).contains(p))
            continue;
        Label(label, pixels);
    }
}

// Line by line down from the first, each placed across by the anchor; the
// whole block placed down by it: the first line's base line, the block's
// middle, its top or its bottom at the point.
void Painter::Label(const viewer::Label& label, double pixels)
{
    QFont font = painter_.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(pixels * kEmPerCapHeight, kFarPixel)))));
    painter_.setFont(font);
    const QStringList lines = QString::fromUtf8(drawing_.Text(label)).split('\n');
    const double step = pixels * kLineSpacing, below = double(lines.size() - 1) * step;
    const int column = (label.anchor - 1) % 3, row = (label.anchor - 1) / 3;
    // The metrics only where the anchor needs them: most labels sit on their base line's left.
    std::optional<QFontMetricsF> metrics;
    if (column != 0 || row != 0)
        metrics.emplace(font);
    // Screen y of the first line's base line, from the point.
    const double base = row == 0 ? 0 : row == 1 ? metrics->capHeight() / 2 - below / 2
                                     : row == 2 ? metrics->capHeight() : -metrics->descent() - below;
    Pen(label.colour);
    painter_.save();
    painter_.translate(At(label.origin, label.x, label.y));
    painter_.rotate(-label.angle * 180.0 / M_PI);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = column == 0 ? 0 : metrics->horizontalAdvance(lines[i]);
        painter_.drawText(QPointF(-width * column / 2.0, base + double(i) * step), lines[i]);
    }
    painter_.restore();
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
