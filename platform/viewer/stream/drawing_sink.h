// What a drawing is made of, as its readers hand it over: paths (lines, or
// the rings of a filled polygon), labels and markers, counted element by
// element. The drawing itself takes them, and so does the stream that carries
// them out of the DXF reader's process; no Qt here, so that the reader needs none.
#pragma once

#include <cstdint>
#include <string_view>

namespace viewer {

using Colour = std::uint32_t;   // 0xAARRGGBB, as Qt's QRgb

enum class PathKind : std::uint8_t {
    Line,
    Fill,     // the outer ring of a polygon filled in its colour
    Hatch,    // the same, filled with a pattern
    Hole,     // a further ring of the polygon just before, left unfilled
};

// Where a label's point lies on its text: across left, centre, right, and
// down base line (1-3), middle (4-6), top (7-9), bottom (10-12).
using Anchor = std::uint8_t;
inline constexpr Anchor kBaseLeft = 1;

enum class MarkerShape : std::uint8_t { Cross, CircledCross };

// How the reading of a drawing ended.
enum class ReadEnd : std::uint8_t {
    Whole,
    Cut,          // the file ends early, or parts of it could not be read
    TooLarge,     // the geometry budget or the time limit was reached first
    Unreadable,   // nothing of it could be read
};

class DrawingSink {
public:
    virtual ~DrawingSink() = default;

    // A path in the making: its vertices follow until EndPath.
    virtual void StartPath(Colour colour, PathKind kind) = 0;
    virtual void AddVertex(double x, double y) = 0;
    virtual void EndPath() = 0;
    // Text is UTF-8; a line end starts a new line below.
    virtual void AddLabel(double x, double y, double height, double angle, std::string_view text, Colour colour,
                          Anchor anchor) = 0;
    virtual void AddMarker(double x, double y, MarkerShape shape, Colour colour) = 0;
    // Closes one element (record or feature): what came since the last one.
    virtual void CountElement() = 0;
};

}  // namespace viewer
