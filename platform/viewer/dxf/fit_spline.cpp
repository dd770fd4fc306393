/*
 * Interpolates a cubic spline through fit points, in x and y separately, with chord length as the
 * parameter. CurveThrough drops repeated points and closes the loop when asked. Bending then
 * solves for each coordinate's second derivatives, natural or clamped at each end. Between samples
 * every span at eight even steps, and the fit points themselves are kept exactly.
 */
#include "platform/viewer/dxf/fit_spline.h"

#include <cmath>

namespace viewer::dxf {
namespace {

// Each span gives seven inner samples and its end point, so n points give 1 + 8(n - 1) vertices:
// 25 for four.
constexpr int kStepsPerSpan = 8;

double Distance(Point a, Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// A direction of length one; nothing for none.
std::optional<Point> Unit(std::optional<Point> v)
{
    const double length = v ? std::hypot(v->x, v->y) : 0;
    // Zero, NaN and infinite lengths all give no direction, so a zero tangent acts as if none were
    // given.
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    return Point{v->x / length, v->y / length};
}

// The second derivatives of the cubic through values at the parameters t,
// its first derivative at an end given or its second there zero.
std::vector<double> Bending(const std::vector<double>& t, const std::vector<double>& value,
                            std::optional<double> startSlope, std::optional<double> endSlope)
{
    const std::size_t n = t.size();
    // The end rows keep diagonal 1 and right 0 unless a slope is given, which fixes the second
    // derivative there at zero: a natural end.
    std::vector<double> below(n, 0), diagonal(n, 1), above(n, 0), right(n, 0);
    const auto slope = [&](std::size_t i) { return (value[i + 1] - value[i]) / (t[i + 1] - t[i]); };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        below[i] = t[i] - t[i - 1];
        diagonal[i] = 2 * (t[i + 1] - t[i - 1]);
        above[i] = t[i + 1] - t[i];
        // Row i links the second derivatives at i - 1, i and i + 1 so that the first derivative is
        // continuous at point i.
        right[i] = 6 * (slope(i) - slope(i - 1));
    }
    if (startSlope) {
        diagonal[0] = 2 * (t[1] - t[0]);
        above[0] = t[1] - t[0];
        // The clamped row makes the first derivative at t[0] equal the given slope. With chord
        // length as the parameter, that slope is one component of the unit tangent.
        right[0] = 6 * (slope(0) - *startSlope);
    }
    if (endSlope) {
        below[n - 1] = t[n - 1] - t[n - 2];
        diagonal[n - 1] = 2 * (t[n - 1] - t[n - 2]);
        right[n - 1] = 6 * (*endSlope - slope(n - 2));
    }
    // The tridiagonal system, forwards then back.
    for (std::size_t i = 1; i < n; ++i) {
        // Elimination needs no pivoting: the parameters strictly increase, so every row's diagonal
        // outweighs the rest of the row.
        const double factor = below[i] / diagonal[i - 1];
        diagonal[i] -= factor * above[i - 1];
        right[i] -= factor * right[i - 1];
    }
    std::vector<double> second(n);
    second[n - 1] = right[n - 1] / diagonal[n - 1];
    for (std::size_t i = n - 1; i-- > 0;)
        second[i] = (right[i] - above[i] * second[i + 1]) / diagonal[i];
    return second;
}

double Between(const std::vector<double>& t, const std::vector<double>& value, const std::vector<double>& second,
               std::size_t i, double at)
{
    // a and b are the distances to the span's ends. At at = t[i] the expression reduces to
    // value[i], and at t[i + 1] to value[i + 1].
    const double h = t[i + 1] - t[i], a = t[i + 1] - at, b = at - t[i];
    return second[i] * a * a * a / (6 * h) + second[i + 1] * b * b * b / (6 * h) +
           (value[i] / h - second[i] * h / 6) * a + (value[i + 1] / h - second[i + 1] * h / 6) * b;
}

}  // namespace

std::vector<Point> CurveThrough(const FitPoints& fit)
{
    std::vector<Point> points;
    // Only consecutive repeats are dropped, so (0,0), (0,0), (5,5) keeps two points.
    for (const Point& p : fit.points)
        if (points.empty() || Distance(points.back(), p) > 0)
            points.push_back(p);
    std::optional<Point> start = Unit(fit.startTangent), end = Unit(fit.endTangent);
    if (fit.closed && points.size() > 2) {
        if (Distance(points.back(), points.front()) > 0)
            points.push_back(points.front());
        // Round the join: the same direction leaving the first point and reaching it again.
        const Point before = points[points.size() - 2], after = points[1];
        // Given tangents win. With neither given, the chord from before to after sets both: for
        // the square, (0,10) to (10,0) gives the direction (1,-1)/√2.
        if (!start && !end)
            start = end = Unit(Point{after.x - before.x, after.y - before.y});
    }
    // One point, or a straight segment of two, is returned as it stands.
    if (points.size() < 3)
        return points;

    std::vector<double> t{0}, xs{points[0].x}, ys{points[0].y};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Cumulative chord length: the square's points get t = 0, 10, 20, 30.
        t.push_back(t.back() + Distance(points[i - 1], points[i]));
        xs.push_back(points[i].x);
        ys.push_back(points[i].y);
    }
    // When the distances overflow to infinity, the fit points themselves are returned as the
    // polyline.
    if (!std::isfinite(t.back()))
        return points;
    // The slope is one component of the unit tangent, or nothing when there is no tangent.
    const auto slope = [](const std::optional<Point>& d, bool x) {
        return d ? std::optional(x ? d->x : d->y) : std::nullopt;
    };
    const std::vector<double> bendX = Bending(t, xs, slope(start, true), slope(end, true));
    const std::vector<double> bendY = Bending(t, ys, slope(start, false), slope(end, false));

    std::vector<Point> curve{points[0]};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        for (int step = 1; step < kStepsPerSpan; ++step) {
            const double at = t[i] + (t[i + 1] - t[i]) * step / kStepsPerSpan;
            curve.push_back({Between(t, xs, bendX, i, at), Between(t, ys, bendY, i, at)});
        }
        curve.push_back(points[i + 1]);
    }
    return curve;
}

}  // namespace viewer::dxf
