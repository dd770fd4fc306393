#include "platform/viewer/drawing.h"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

// Coordinates beyond this are garbage; held there, they keep every later
// sum finite.
constexpr double kFarthest = 1e12;

double Sane(double value)
{
    return std::isfinite(value) ? std::clamp(value, -kFarthest, kFarthest) : 0.0;
}

}  // namespace

Drawing::Vertex Drawing::Offset(double x, double y)
{
    x = Sane(x);
    y = Sane(y);
    const bool first = !hasOrigin_;
    if (first) {
        hasOrigin_ = true;
        originX_ = x;
        originY_ = y;
    }
    const Vertex v{static_cast<float>(x - originX_), static_cast<float>(y - originY_)};
    Extend(extent_, v, first);
    return v;
}

void Drawing::Extend(Box& box, Vertex v, bool first)
{
    if (first) {
        box = {v.x, v.y, v.x, v.y};
        return;
    }
    box.minX = std::min(box.minX, v.x);
    box.minY = std::min(box.minY, v.y);
    box.maxX = std::max(box.maxX, v.x);
    box.maxY = std::max(box.maxY, v.y);
}

void Drawing::Reserve(std::size_t fileBytes)
{
    // A vertex takes two lines of some 12 bytes; a sheet has a path and a
    // label for every 250 bytes or so, and some 5 bytes of text a label.
    vertices_.reserve(fileBytes / 30);
    paths_.reserve(fileBytes / 200);
    labels_.reserve(fileBytes / 200);
    texts_.reserve(fileBytes / 40);
}

void Drawing::StartPath(QRgb colour)
{
    paths_.push_back({static_cast<std::uint32_t>(vertices_.size()), 0, colour, {}});
}

void Drawing::AddVertex(double x, double y)
{
    const Vertex v = Offset(x, y);
    Path& path = paths_.back();
    Extend(path.box, v, path.count == 0);
    ++path.count;
    vertices_.push_back(v);
}

void Drawing::EndPath()
{
    if (paths_.back().count == 0)
        paths_.pop_back();
}

void Drawing::AddLabel(double x, double y, double height, double angle, std::string_view text, QRgb colour,
                       Anchor anchor)
{
    const Vertex v = Offset(x, y);
    labels_.push_back({v.x, v.y, static_cast<float>(std::fabs(Sane(height))), static_cast<float>(Sane(angle)),
                       static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(text.size()), colour,
                       anchor >= 1 && anchor <= 12 ? anchor : kBaseLeft});
    texts_ += text;
}

void Drawing::AddMarker(double x, double y, MarkerShape shape, QRgb colour)
{
    const Vertex v = Offset(x, y);
    markers_.push_back({v.x, v.y, colour, shape});
}

std::size_t Drawing::Bytes() const
{
    return vertices_.size() * sizeof(Vertex) + paths_.size() * sizeof(Path) + labels_.size() * sizeof(Label) +
           markers_.size() * sizeof(Marker) + texts_.size();
}

}  // namespace viewer
