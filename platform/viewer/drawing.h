// What the viewer draws, kept compact yet exact to a fraction of a millimetre
// however far apart its parts lie: every path, label and marker keeps
// single-precision offsets from the origin of its tile of the plane (a grid
// of kTile drawing units), and a path too long for that keeps its vertices
// whole. Paths and texts are indices into shared arrays; texts are UTF-8.
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

#include <QRgb>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace viewer {

static_assert(sizeof(Colour) == sizeof(QRgb));

// The distance between the base lines of a label's lines, in text heights.
inline constexpr double kLineSpacing = 5.0 / 3.0;

// Offsets from an origin.
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Drawing coordinates.
struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool empty = true;

    void Add(double x, double y);
};

struct Origin {
    double x, y;
};

struct Path {
    std::uint32_t first;    // into Vertices(), or WideVertices() when wide
    std::uint32_t count;
    QRgb colour;
    std::uint32_t origin;   // into Origins()
    Box box;                // the vertices', from the origin, rounded outwards
    PathKind kind;
    bool wide;
};

struct Label {
    float x, y;             // the anchor point, from the origin
    float height;           // drawing units
    float angle;            // radians, counter-clockwise
    std::uint32_t origin;
    std::uint32_t first;    // into the text bytes
    std::uint32_t length;
    QRgb colour;
    Anchor anchor;
};

struct Marker {
    float x, y;
    std::uint32_t origin;
    QRgb colour;
    MarkerShape shape;
};

class Drawing final : public DrawingSink {
public:
    struct Vertex {
        float x, y;
    };
    struct WideVertex {
        double x, y;
    };

    // Room for what a file of that many bytes is likely to hold, so that a big
    // sheet is not copied over and over as it grows. Pages reserved but never
    // filled take no memory.
    void Reserve(std::size_t fileBytes);

    void StartPath(Colour colour, PathKind kind = PathKind::Line) override;
    void AddVertex(double x, double y) override;
    void EndPath() override;
    void AddLabel(double x, double y, double height, double angle, std::string_view text, Colour colour,
                  Anchor anchor = kBaseLeft) override;
    void AddMarker(double x, double y, MarkerShape shape, Colour colour) override;
    void CountElement() override;

    // Forgets what came after the last CountElement: an element cut short.
    void DropUncounted();

    std::size_t Elements() const { return elements_; }
    bool Empty() const { return paths_.empty() && labels_.empty() && markers_.empty(); }
    // Everything's, texts with their whole box.
    const Bounds& Extent() const { return extent_; }
    // What a view of the whole drawing shows: the texts' boxes reach at most
    // as far again past the rest as the rest spans, so that a text absurdly
    // large leaves the drawing in sight; a drawing of texts alone shows them whole.
    Bounds FitExtent() const;

    const std::vector<Origin>& Origins() const { return origins_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<WideVertex>& WideVertices() const { return wideVertices_; }
    const std::vector<Path>& Paths() const { return paths_; }
    const std::vector<Label>& Labels() const { return labels_; }
    const std::vector<Marker>& Markers() const { return markers_; }
    std::string_view Text(const Label& label) const
    {
        return std::string_view(texts_).substr(label.first, label.length);
    }

    // Bytes the geometry takes: what the reading's budget counts.
    std::size_t Bytes() const;

private:
    struct Sizes {
        std::size_t vertices = 0, wideVertices = 0, paths = 0, labels = 0, markers = 0, texts = 0;
        Bounds extent, shapes;
    };

    std::uint32_t OriginOf(double x, double y);
    void KeepPath(Bounds bounds);
    void ExtendByText(double x, double y, double height, double angle, std::string_view text, Anchor anchor);

    std::vector<Origin> origins_;
    std::unordered_map<std::uint64_t, std::uint32_t> tiles_;   // a tile's key to its origin
    // The tile asked for last and its origin: paths come mostly tile by tile.
    // Every key is some tile's, so none can stand for "none yet".
    std::optional<std::pair<std::uint64_t, std::uint32_t>> lastTile_;

    std::vector<WideVertex> pending_;   // the path in the making
    Path pendingPath_{};
    bool inPath_ = false;

    Bounds extent_;
    Bounds shapes_;   // paths, markers and the labels' points
    std::vector<Vertex> vertices_;
    std::vector<WideVertex> wideVertices_;
    std::vector<Path> paths_;
    std::vector<Label> labels_;
    std::vector<Marker> markers_;
    std::string texts_;
    std::size_t elements_ = 0;
    Sizes counted_;   // as the last element left them
};

}  // namespace viewer
