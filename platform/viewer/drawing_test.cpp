#include "platform/viewer/drawing.h"

#include "platform/viewer/test_drawings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace viewer {
namespace {

// A 10 m plot with 0.3 m teeth near (0, 0), a line 5000 km away, and a line
// joining the two: each kept to a millimetre, in whatever order they come.
TEST(DrawingPrecision, EveryPointIsKeptToAMillimetreHoweverFarApartTheyLie)
{
    const std::vector<test::Point> teeth{{0, 0}, {0.3, 0}, {0.3, 0.3}, {0.6, 0.3}, {0.6, 0}, {10, 0}, {10, 10}};
    const std::vector<test::Point> far{{1.5e6, 5e6}, {1.5e6 + 0.001, 5e6 + 0.002}};
    const std::vector<test::Point> across{{0.001, 0.001}, {1.5e6 - 0.001, 5e6 - 0.001}};
    for (const bool farFirst : {false, true}) {
        Drawing drawing;
        const auto add = [&](const std::vector<test::Point>& points) {
            drawing.StartPath(0xFFFFFFFF);
            for (const test::Point p : points)
                drawing.AddVertex(p.x, p.y);
            drawing.EndPath();
        };
        const std::vector<const std::vector<test::Point>*> order =
            farFirst ? std::vector{&far, &teeth, &across} : std::vector{&teeth, &far, &across};
        for (const auto* points : order)
            add(*points);
        drawing.AddLabel(1.5e6 + 0.0005, 5e6 + 0.0007, 1, 0, "x", 0xFFFFFFFF);
        ASSERT_EQ(drawing.Paths().size(), 3u);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::vector<test::Point> kept = test::PathPoints(drawing, drawing.Paths()[i]);
            ASSERT_EQ(kept.size(), order[i]->size());
            for (std::size_t j = 0; j < kept.size(); ++j) {
                EXPECT_NEAR(kept[j].x, (*order[i])[j].x, 2.5e-4) << i << " " << j;
                EXPECT_NEAR(kept[j].y, (*order[i])[j].y, 2.5e-4) << i << " " << j;
            }
        }
        const test::Point label = test::LabelPoint(drawing, drawing.Labels()[0]);
        EXPECT_NEAR(label.x, 1.5e6 + 0.0005, 2.5e-4);
        EXPECT_NEAR(label.y, 5e6 + 0.0007, 2.5e-4);
    }
}

// A label 2 high of five characters at (100, 100), each at least 0.8 heights
// wide: its whole box, however anchored, turned or broken into lines, lies
// inside the extent.
TEST(DrawingExtent, TakesEachTextsBoxByItsHeightLengthAndAngle)
{
    struct Case {
        const char* text;
        Anchor anchor;
        double degrees;
        Bounds within;   // what the box reaches at least
    };
    const Case cases[] = {
        {"ABCDE", 1, 0, {100, 100, 108, 101.9, false}},     // on its base line, from the left
        {"ABCDE", 3, 0, {92, 100, 100, 101.9, false}},      // from the right
        {"ABCDE", 1, 90, {98.1, 100, 100, 108, false}},     // upwards
        {"AB\nCD", 7, 0, {100, 94.7, 103.2, 100, false}},   // two lines down from the top
    };
    for (const Case& c : cases) {
        Drawing drawing;
        drawing.AddLabel(100, 100, 2, c.degrees * M_PI / 180, c.text, 0xFFFFFFFF, c.anchor);
        const Bounds& extent = drawing.Extent();
        EXPECT_LE(extent.minX, c.within.minX) << c.text << " " << int(c.anchor) << " " << c.degrees;
        EXPECT_LE(extent.minY, c.within.minY) << c.text << " " << int(c.anchor) << " " << c.degrees;
        EXPECT_GE(extent.maxX, c.within.maxX) << c.text << " " << int(c.anchor) << " " << c.degrees;
        EXPECT_GE(extent.maxY, c.within.maxY) << c.text << " " << int(c.anchor) << " " << c.degrees;
    }
}

}  // namespace
}  // namespace viewer
