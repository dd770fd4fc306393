#include "platform/viewer/dxf/fit_spline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace viewer::dxf {
namespace {

double Angle(Point from, Point to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

// The curve passes through every point; it leaves along a tangent given for
// its start, and a closed one comes back to its start in the direction it left
// (as told by chords of an eighth of a span, against a corner's quarter turn).
TEST(FitSpline, PassesThroughItsPointsAlongItsTangentsAndClosesSmoothly)
{
    const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Point> open = CurveThrough({square, {}, {}, false});
    ASSERT_EQ(open.size(), 1 + 3 * 8u);
    for (std::size_t i = 0; i < square.size(); ++i) {
        EXPECT_DOUBLE_EQ(open[i * 8].x, square[i].x);
        EXPECT_DOUBLE_EQ(open[i * 8].y, square[i].y);
    }

    const std::vector<Point> upwards = CurveThrough({square, Point{0, 5}, {}, false});
    EXPECT_NEAR(Angle(upwards[0], upwards[1]), M_PI / 2, 0.35);

    const std::vector<Point> closed = CurveThrough({square, {}, {}, true});
    ASSERT_EQ(closed.size(), 1 + 4 * 8u);
    EXPECT_DOUBLE_EQ(closed.back().x, 0);
    EXPECT_DOUBLE_EQ(closed.back().y, 0);
    EXPECT_NEAR(Angle(closed[0], closed[1]), Angle(closed[closed.size() - 2], closed.back()), 0.3);
}

TEST(FitSpline, RepeatedOrTooFewPointsGiveThePointsThemselves)
{
    const std::vector<Point> line = CurveThrough({{{0, 0}, {0, 0}, {5, 5}, {5, 5}}, {}, {}, false});
    ASSERT_EQ(line.size(), 2u);
    EXPECT_DOUBLE_EQ(line[1].x, 5);
    EXPECT_EQ(CurveThrough({{{1, 1}}, {}, {}, true}).size(), 1u);
}

}  // namespace
}  // namespace viewer::dxf
