/*
 * Tests area with either direction of travel and with islands, open chains, and point-in-area
 * answers for boundary points and rays through vertices. It also tests that counts which do not
 * fit the vertices are cut to them. RecordOf builds the counts as a record stores them: the total
 * first, then one count per island.
 */
#include "validator/polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ring = std::vector<Point>;

const Ring kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const Ring kIsland{{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};

struct Record {
    std::vector<Point> vertices;
    std::vector<int> ringCounts;
};

Record RecordOf(const std::vector<Ring>& rings)
{
    // The first count starts at 0 and gathers the size of every ring, islands included.
    Record record{{}, {0}};
    for (const Ring& ring : rings) {
        record.vertices.insert(record.vertices.end(), ring.begin(), ring.end());
        record.ringCounts[0] += static_cast<int>(ring.size());
        // The first ring is told apart by address; only islands get a count of their own.
        if (&ring != &rings.front())
            record.ringCounts.push_back(static_cast<int>(ring.size()));
    }
    return record;
}

double Area(const Record& r) { return AreaOf(r.vertices, r.ringCounts, r.ringCounts[0]); }
int Inside(const Record& r, Point p) { return PointInArea(p, r.vertices, r.ringCounts); }

TEST(Polygon, AreaInEitherDirectionLessIslands)
{
    Ring reversed(kSquare.rbegin(), kSquare.rend());
    EXPECT_DOUBLE_EQ(Area(RecordOf({kSquare})), 100);
    EXPECT_DOUBLE_EQ(Area(RecordOf({reversed})), 100);
    // 100 for the square less 4 for the island.
    EXPECT_DOUBLE_EQ(Area(RecordOf({kSquare, kIsland})), 96);
    EXPECT_DOUBLE_EQ(Area(RecordOf({reversed, kIsland})), 96);
    EXPECT_DOUBLE_EQ(Area(RecordOf({})), 0);
    EXPECT_DOUBLE_EQ(RingArea(kIsland), 4);
}

// An open chain is measured as it is, from the lowest Y of the first n vertices.
TEST(Polygon, OpenChainUsesLowestYOfFirstVertices)
{
    const Ring chain{{0, 5}, {10, 5}, {10, 1}};
    const int counts[] = {3};
    // With n of 3, ymin is 1: 10·(5+5-2) = 80, and the vertical step adds 0, so the area is 40.
    EXPECT_DOUBLE_EQ(AreaOf(chain, counts, 3), 0.5 * (10 * (5 + 5 - 2)));
    // With n of 1, ymin is 5, so the one horizontal step gives 10·0 and the area is 0.
    EXPECT_DOUBLE_EQ(AreaOf(chain, counts, 1), 0.5 * (10 * (5 + 5 - 10)));
}

TEST(Polygon, PointInArea)
{
    struct Case {
        const char* what;
        std::vector<Ring> rings;
        Point p;
        int inside;
    };
    // For "vertical edge above", the ray from (5,5) meets the vertex (5,10), where CrossesAtVertex
    // walks past (5,20) to (0,20). A at (10,10) and that vertex lie on opposite sides of the line,
    // so one crossing makes the point inside. For "ray through the apex and the base", the ray
    // crosses the base and then the apex, two crossings, so the point is outside.
    const Case cases[] = {
        {"centre of square", {kSquare}, {5, 5}, 1},
        {"on an edge", {kSquare}, {10, 5}, 0},
        {"on a vertex", {kSquare}, {0, 0}, 0},
        {"below", {kSquare}, {5, -1}, 0},
        {"right", {kSquare}, {11, 5}, 0},
        {"in the island", {kSquare, kIsland}, {3, 3}, 0},
        {"on the island's edge", {kSquare, kIsland}, {3, 2}, 0},
        {"beside the island", {kSquare, kIsland}, {6, 6}, 1},
        {"below the apex", {{{0, 0}, {5, 10}, {10, 0}, {0, 0}}}, {5, 5}, 1},
        {"above the lowest vertex", {{{0, 10}, {5, 0}, {10, 10}, {0, 10}}}, {5, 5}, 1},
        {"ray through the apex and the base", {{{0, 10}, {5, 20}, {10, 10}, {0, 10}}}, {5, 0}, 0},
        {"ray touching a vertex", {{{0, 0}, {5, 5}, {0, 10}, {-5, 5}, {0, 0}}}, {5, 0}, 0},
        {"left of that vertex", {{{0, 0}, {5, 5}, {0, 10}, {-5, 5}, {0, 0}}}, {1, 5}, 1},
        {"outer ring of 3 vertices", {{{0, 0}, {10, 0}, {0, 10}}}, {1, 1}, 0},
        {"vertical edge above", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 20}, {0, 20}, {0, 0}}}, {5, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inside(RecordOf(c.rings), c.p), c.inside);
    }
}

TEST(Polygon, PointInRingAnswers)
{
    EXPECT_EQ(PointInRing({5, 5}, kSquare), 1);
    EXPECT_EQ(PointInRing({5, 0}, kSquare), 0);
    EXPECT_EQ(PointInRing({0, 5}, kSquare), 0);
    EXPECT_EQ(PointInRing({20, 5}, kSquare), -1);
    // A single vertex has no edges, hence no crossings.
    EXPECT_EQ(PointInRing({5, 5}, Ring{{5, 5}}), -1);
}

// Counts that do not fit the vertices read none beyond them (the sanitizers
// see any that does).
TEST(Polygon, CountsThatDoNotFitStayInsideTheVertices)
{
    const std::vector<Point> vertices(kSquare);
    struct Case {
        std::vector<int> counts;
        int inside;  // the whole square is the outer ring only where it fits
    };
    // {5,-3}: the outer ring asks for 8 and gets all 5 vertices, and the island is empty, so the
    // point is inside. {5,9} and {2,3} give negative outer counts, so the outer ring is empty.
    // {5,2147483647,2147483647} sums the islands without overflow and also leaves the outer ring
    // empty.
    const Case cases[] = {
        {{-5}, 0}, {{5, 9}, 0}, {{5, -3}, 1}, {{100}, 1}, {{100, 50, 50}, 0}, {{2, 3}, 0}, {{0}, 0},
        {{5, 2147483647, 2147483647}, 0},
    };
    for (const Case& c : cases) {
        AreaOf(vertices, c.counts, c.counts[0]);
        EXPECT_EQ(PointInArea({5, 5}, vertices, c.counts), c.inside);
        // One ring per count, however the counts are cut.
        EXPECT_EQ(RingsOf(vertices, c.counts).size(), c.counts.size());
    }
    // An outer ring cut at the last vertex is still the whole square.
    const int tooMany[] = {100};
    // n of 100 is cut to 5, as is the outer ring, so the whole square is measured.
    EXPECT_DOUBLE_EQ(AreaOf(vertices, tooMany, 100), 100);
}

}  // namespace
