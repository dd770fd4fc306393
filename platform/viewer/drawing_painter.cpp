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
// Vertices a line is painted in at most at once, and about how many vertices'
// work (a label or a marker counting as some) is done between looks at the clock.
constexpr std::uint32_t kPieceVertices = 1 << 14;
constexpr std::size_t kWorkPerLook = 1 << 13;
constexpr std::size_t kLabelWork = 64, kMarkerWork = 4;

QPointF Clamped(QPointF p)
{
    return {std::clamp(p.x(), -kFarPixel, kFarPixel), std::clamp(p.y(), -kFarPixel, kFarPixel)};
}

bool IsFill(PathKind kind)
{
    return kind == PathKind::Fill || kind == PathKind::Hatch;
}

}  // namespace

class DrawingPainter::Painter {
public:
    Painter(const Drawing& drawing, const View& view)
        : drawing_(drawing), view_(view),
          screen_(-kMarkerRadius, -kMarkerRadius, view.size.width() + 2 * kMarkerRadius,
                  view.size.height() + 2 * kMarkerRadius)
    {
    }

    bool PaintUntil(QPainter& painter, Clock::time_point until);

private:
    enum class Phase { Paths, Markers, Labels, Done };

    // Whether the time is up, looked at once enough work is done.
    bool Spent(std::size_t work);
    void Paths();
    void Markers();
    void Labels();

    // Where an origin's offset lies on the screen.
    QPointF At(std::uint32_t origin, float x, float y) const
    {
        const Origin& o = drawing_.Origins()[origin];
        return Clamped(view_.ToScreen(o.x + double(x), o.y + double(y)));
    }
    bool Visible(const Path& path, QRectF& box) const;
    // The path's vertices from first to end on the screen, those less than
    // half a pixel from the one before left out unless whole is asked for.
    void Points(const Path& path, std::uint32_t first, std::uint32_t end, bool whole);
    // Paints the line on from its vertex at; returns where to go on, 0 when done.
    std::uint32_t Line(const Path& path, std::uint32_t at);
    std::size_t Polygon(std::size_t index, std::size_t& work);
    QPainterPath Rings(std::size_t& ring, std::size_t end, std::size_t& work);
    void Pen(QRgb colour);
    void Label(const viewer::Label& label, double pixels);

    QPainter* painter_ = nullptr;   // for the slice being painted
    const Drawing& drawing_;
    View view_;
    QRectF screen_;
    std::vector<QPointF> points_;
    QRgb pen_ = 0;
    bool hasPen_ = false;
    Clock::time_point until_;
    std::size_t work_ = 0;        // since the clock was looked at
    Phase phase_ = Phase::Paths;
    std::size_t next_ = 0;        // in the phase's elements
    std::uint32_t vertex_ = 0;    // in a long line painted in pieces
    std::optional<std::size_t> ring_;   // in a large polygon painted in lots of rings, the next
    QImage mask_;                 // the large polygon's area so far
};

void DrawingPainter::Painter::Pen(QRgb colour)
{
    if (hasPen_ && pen_ == colour)
        return;
    painter_->setPen(QPen(QColor::fromRgb(colour), 0));
    pen_ = colour;
    hasPen_ = true;
}

bool DrawingPainter::Painter::Visible(const Path& path, QRectF& box) const
{
    box = QRectF(At(path.origin, path.box.minX, path.box.maxY), At(path.origin, path.box.maxX, path.box.minY));
    return box.intersects(screen_) || screen_.contains(box.topLeft());
}

void DrawingPainter::Painter::Points(const Path& path, std::uint32_t first, std::uint32_t end, bool whole)
{
    points_.clear();
    const Origin& o = drawing_.Origins()[path.origin];
    const QPointF base = view_.ToScreen(o.x, o.y);
    for (std::uint32_t i = path.first + first; i < path.first + end; ++i) {
        QPointF p;
        if (path.wide) {
            const Drawing::WideVertex& v = drawing_.WideVertices()[i];
            p = Clamped(view_.ToScreen(v.x, v.y));
        } else {
            const Drawing::Vertex& v = drawing_.Vertices()[i];
            p = Clamped(base + QPointF(v.x * view_.scale, -v.y * view_.scale));
        }
        const bool last = i + 1 == path.first + end;
        if (whole || last || points_.empty() || std::abs(p.x() - points_.back().x()) >= 0.5 ||
            std::abs(p.y() - points_.back().y()) >= 0.5)
            points_.push_back(p);
    }
}

// A path smaller than a pixel is one point; one off the screen is skipped.
// A long one is painted a piece at a time, each from the last vertex of the one before.
std::uint32_t DrawingPainter::Painter::Line(const Path& path, std::uint32_t at)
{
    QRectF box;
    if (at == 0 && !Visible(path, box))
        return 0;
    Pen(path.colour);
    if (at == 0 && box.width() < 1 && box.height() < 1) {
        painter_->drawPoint(box.center());
        return 0;
    }
    const std::uint32_t end = path.count - at > kPieceVertices ? at + kPieceVertices : path.count;
    Points(path, at, end, false);
    painter_->drawPolyline(points_.data(), static_cast<int>(points_.size()));
    return end == path.count ? 0 : end - 1;
}

// A filled polygon: its outer ring at index and the holes that follow it,
// filled in its colour (a pattern for a hatch) and outlined in it, so that
// a polygon thinner than a pixel still shows. Returns the index after it,
// or index while a large one is not painted whole; work is what was done.
std::size_t DrawingPainter::Painter::Polygon(std::size_t index, std::size_t& work)
{
    const std::vector<Path>& paths = drawing_.Paths();
    std::size_t end = index + 1, vertices = paths[index].count;
    while (end < paths.size() && paths[end].kind == PathKind::Hole)
        vertices += paths[end++].count;
    const Path& outer = paths[index];
    QRectF box;
    if (!ring_ && !Visible(outer, box))
        return end;
    const QBrush brush(QColor::fromRgb(outer.colour),
                       outer.kind == PathKind::Hatch ? Qt::BDiagPattern : Qt::SolidPattern);
    Pen(outer.colour);
    if (vertices <= kPieceVertices) {
        std::size_t ring = index;
        painter_->setBrush(brush);
        painter_->drawPath(Rings(ring, end, work));
        painter_->setBrush(Qt::NoBrush);
        return end;
    }
    // A large one a lot of rings at a time: each lot's area flips the mask,
    // so that what an odd number of rings covers is inside, as when whole.
    if (!ring_) {
        ring_ = index;
        mask_ = QImage(view_.size, QImage::Format_RGB32);
        mask_.fill(Qt::black);
    }
    const QPainterPath lot = Rings(*ring_, end, work);
    QPainter flip(&mask_);
    flip.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    flip.fillPath(lot, Qt::white);
    flip.end();
    painter_->drawPath(lot);
    if (*ring_ < end)
        return index;
    ring_.reset();
    QImage area(view_.size, QImage::Format_ARGB32_Premultiplied);
    area.fill(Qt::transparent);
    QPainter fill(&area);
    fill.fillRect(area.rect(), brush);
    fill.end();
    // The flips leave white inside, black outside.
    for (int y = 0; y < area.height(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(area.scanLine(y));
        const auto* inside = reinterpret_cast<const QRgb*>(mask_.constScanLine(y));
        for (int x = 0; x < area.width(); ++x)
            if (qRed(inside[x]) == 0)
                colour[x] = 0;
    }
    mask_ = QImage();
    painter_->drawImage(0, 0, area);
    return end;
}

// The rings from ring on up to end, no more than make a piece but the first;
// ring is left after them.
QPainterPath DrawingPainter::Painter::Rings(std::size_t& ring, std::size_t end, std::size_t& work)
{
    const std::vector<Path>& paths = drawing_.Paths();
    QPainterPath rings;
    rings.setFillRule(Qt::OddEvenFill);
    for (work = 0; ring < end && work < kPieceVertices; ++ring) {
        Points(paths[ring], 0, paths[ring].count, true);
        rings.addPolygon(QPolygonF(QList<QPointF>(points_.begin(), points_.end())));
        rings.closeSubpath();
        work += paths[ring].count;
    }
    return rings;
}

bool DrawingPainter::Painter::Spent(std::size_t work)
{
    work_ += work;
    if (work_ < kWorkPerLook)
        return false;
    work_ = 0;
    return Clock::now() >= until_;
}

void DrawingPainter::Painter::Paths()
{
    const std::vector<Path>& paths = drawing_.Paths();
    while (next_ < paths.size()) {
        const Path& path = paths[next_];
        std::size_t work = std::min(path.count, kPieceVertices);
        if (IsFill(path.kind)) {
            next_ = Polygon(next_, work);
        } else if (path.kind == PathKind::Line) {
            vertex_ = Line(path, vertex_);
            next_ += vertex_ == 0;
        } else {
            ++next_;   // a hole without its polygon is not drawn
        }
        if (Spent(work))
            return;
    }
    phase_ = Phase::Markers;
    next_ = 0;
}

void DrawingPainter::Painter::Markers()
{
    const std::vector<Marker>& markers = drawing_.Markers();
    for (; next_ < markers.size(); ++next_) {
        if (Spent(kMarkerWork))
            return;
        const Marker& marker = markers[next_];
        const QPointF p = At(marker.origin, marker.x, marker.y);
        if (!screen_.contains(p))
            continue;
        Pen(marker.colour);
        painter_->drawLine(p - QPointF(kMarkerRadius, 0), p + QPointF(kMarkerRadius, 0));
        painter_->drawLine(p - QPointF(0, kMarkerRadius), p + QPointF(0, kMarkerRadius));
        if (marker.shape == MarkerShape::CircledCross)
            painter_->drawEllipse(p, kMarkerRadius, kMarkerRadius);
    }
    phase_ = Phase::Labels;
    next_ = 0;
}

void DrawingPainter::Painter::Labels()
{
    const double diagonal = std::hypot(view_.size.width(), view_.size.height());
    const std::vector<viewer::Label>& labels = drawing_.Labels();
    for (; next_ < labels.size(); ++next_) {
        const viewer::Label& label = labels[next_];
        const double pixels = label.height * view_.scale;
        if (pixels < kSmallestText || label.length == 0)
            continue;
        // A text reaches at most its length in heights from its point.
        const double reach = pixels * (label.length + 2) * kLineSpacing;
        const QPointF p = At(label.origin, label.x, label.y);
        if (reach < diagonal * 4 && !screen_.adjusted(-reach, -reach, reach, reach).contains(p))
            continue;
        if (Spent(kLabelWork + label.length))
            return;
        Label(label, pixels);
    }
    phase_ = Phase::Done;
}

// Line by line down from the first, each placed across by the anchor; the
// whole block placed down by it: the first line's base line, the block's
// middle, its top or its bottom at the point.
void DrawingPainter::Painter::Label(const viewer::Label& label, double pixels)
{
    QFont font = painter_->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(pixels * kEmPerCapHeight, kFarPixel)))));
    painter_->setFont(font);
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
    painter_->save();
    painter_->translate(At(label.origin, label.x, label.y));
    painter_->rotate(-label.angle * 180.0 / M_PI);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double width = column == 0 ? 0 : metrics->horizontalAdvance(lines[i]);
        painter_->drawText(QPointF(-width * column / 2.0, base + double(i) * step), lines[i]);
    }
    painter_->restore();
}

bool DrawingPainter::Painter::PaintUntil(QPainter& painter, Clock::time_point until)
{
    painter_ = &painter;
    hasPen_ = false;
    until_ = until;
    if (phase_ == Phase::Paths)
        Paths();
    if (phase_ == Phase::Markers)
        Markers();
    if (phase_ == Phase::Labels)
        Labels();
    painter_ = nullptr;
    return phase_ == Phase::Done;
}

DrawingPainter::DrawingPainter(const Drawing& drawing, const View& view)
    : painter_(std::make_unique<Painter>(drawing, view))
{
}

DrawingPainter::~DrawingPainter() = default;

bool DrawingPainter::PaintUntil(QPainter& painter, Clock::time_point until)
{
    return painter_->PaintUntil(painter, until);
}

void PaintDrawing(QPainter& painter, const Drawing& drawing, const View& view)
{
    DrawingPainter(drawing, view).PaintUntil(painter, DrawingPainter::Clock::time_point::max());
}

}  // namespace viewer
