// The curve a CAD program draws for a spline given only by the points it
// passes through: a cubic through each of them in turn, spaced by the
// distance between them, with the tangents given at its ends or, without
// them, no bending there.
#pragma once

#include <optional>
#include <vector>

namespace viewer::dxf {

struct Point {
    double x = 0, y = 0;
};

struct FitPoints {
    std::vector<Point> points;
    std::optional<Point> startTangent, endTangent;
    bool closed = false;
};

// Vertices along the curve, some eight to a span, through every point;
// the points themselves for fewer than three.
std::vector<Point> CurveThrough(const FitPoints& fit);

}  // namespace viewer::dxf
