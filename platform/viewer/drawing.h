// What the viewer draws, kept compact: vertices as single-precision offsets
// from one origin (a sheet spans kilometres, so they stay finer than a
// millimetre), paths and texts as indices into shared arrays.
#pragma once

#include <QRgb>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct Path {
    std::uint32_t first;   // vertex index
    std::uint32_t count;
    QRgb colour;
    Box box;
};

// Where a label's point lies on its text: across left, centre, right, and
// down base line (1-3), middle (4-6), top (7-9), bottom (10-12).
using Anchor = std::uint8_t;
inline constexpr Anchor kBaseLeft = 1;

struct Label {
    float x, y;            // the anchor point
    float height;          // drawing units
    float angle;           // radians, counter-clockwise
    std::uint32_t first;   // into the text bytes
    std::uint32_t length;
    QRgb colour;
    Anchor anchor;
};

enum class MarkerShape : std::uint8_t { Cross, CircledCross };

struct Marker {
    float x, y;
    QRgb colour;
    MarkerShape shape;
};

class Drawing {
public:
    struct Vertex {
        float x, y;
    };

    // Room for what a file of that many bytes is likely to hold, so that a big
    // sheet is not copied over and over as it grows. Pages reserved but never
    // filled take no memory.
    void Reserve(std::size_t fileBytes);

    // A path in the making: vertices follow with AddVertex until EndPath.
    void StartPath(QRgb colour);
    void AddVertex(double x, double y);
    void EndPath();
    void AddLabel(double x, double y, double height, double angle, std::string_view text, QRgb colour,
                  Anchor anchor = kBaseLeft);
    void AddMarker(double x, double y, MarkerShape shape, QRgb colour);

    // One more element (record or feature) drawn.
    void CountElement() { ++elements_; }
    std::size_t Elements() const { return elements_; }

    bool Empty() const { return paths_.empty() && labels_.empty() && markers_.empty(); }
    // Everything's extent, offsets from the origin.
    const Box& Extent() const { return extent_; }
    double OriginX() const { return originX_; }
    double OriginY() const { return originY_; }

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<Path>& Paths() const { return paths_; }
    const std::vector<Label>& Labels() const { return labels_; }
    const std::vector<Marker>& Markers() const { return markers_; }
    std::string_view Text(const Label& label) const
    {
        return std::string_view(texts_).substr(label.first, label.length);
    }

    // Bytes the geometry takes, for the benchmark.
    std::size_t Bytes() const;

private:
    Vertex Offset(double x, double y);
    void Extend(Box& box, Vertex v, bool first);

    bool hasOrigin_ = false;
    double originX_ = 0, originY_ = 0;
    Box extent_;
    std::vector<Vertex> vertices_;
    std::vector<Path> paths_;
    std::vector<Label> labels_;
    std::vector<Marker> markers_;
    std::string texts_;
    std::size_t elements_ = 0;
};

}  // namespace viewer
