/*
 * Measures a BORDO record's area and tests whether a point lies inside it. RingsOf cuts the vertex
 * list into an outer ring and islands, and it is the only place where counts are fitted to the
 * vertices. AreaOf sums trapezoids for each ring, and PointInArea counts crossings of a ray
 * running upward from the point. Rings are walked without wrapping, so a closed ring repeats its
 * first vertex at the end.
 */
#include "validator/polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Twice the signed area of the chain, each term measured from ymin.
double ChainSum(std::span<const Point> ring, double ymin)
{
    // Square (0,0),(10,0),(10,10),(0,10),(0,0) with ymin 0: the terms are 0, 0, -10·20 and 0,
    // giving -200; fabs and halving then give 100.
    double sum = 0;
    for (std::size_t k = 0; k + 1 < ring.size(); ++k)
        sum += (ring[k + 1].x - ring[k].x) * (ring[k + 1].y + ring[k].y - 2 * ymin);
    return sum;
}

// A vertex B on the ray's line, above P: the boundary crosses the ray there
// when the edge's other end A and the next vertex off the line lie on either side.
bool CrossesAtVertex(Point p, std::span<const Point> ring, std::size_t b, Point a)
{
    const std::size_t n = ring.size();
    // Walks on past any run of vertices on the same vertical line, such as a vertical edge, to the
    // first vertex W off it.
    for (std::size_t step = 1; step < n; ++step) {
        Point w = ring[(b + step) % n];
        if (w.x != ring[b].x)
            return (a.x < p.x && p.x < w.x) || (a.x > p.x && p.x > w.x);
    }
    // Every vertex lies on the line: no crossing.
    return false;
}

}  // namespace

std::vector<std::span<const Point>> RingsOf(std::span<const Point> vertices, std::span<const int> ringCounts)
{
    std::vector<std::span<const Point>> rings;
    // No counts, no rings; callers then give an area of 0 and "outside".
    if (ringCounts.empty())
        return rings;
    // A long long, so that counts near INT_MAX cannot overflow when summed.
    long long islandSum = 0;
    for (int n : ringCounts.subspan(1))
        islandSum += n;
    std::size_t used = 0;
    auto take = [&](long long wanted) {
        long long left = static_cast<long long>(vertices.size() - used);
        std::size_t n = static_cast<std::size_t>(std::clamp(wanted, 0LL, left));
        // Each count yields one ring, even an empty one, so there are always as many rings as
        // counts. Example: counts {10,5} give an outer ring of 10 - 5 = 5 vertices, then an island
        // of 5.
        rings.push_back(vertices.subspan(used, n));
        used += n;
    };
    take(ringCounts[0] - islandSum);
    for (int n : ringCounts.subspan(1))
        take(n);
    return rings;
}

double AreaOf(std::span<const Point> vertices, std::span<const int> ringCounts, int n)
{
    if (vertices.empty())
        return 0;
    // n is cut to 0 through the vertex count; ymin starts at vertex 0, so n of 0 or 1 uses vertex
    // 0 alone.
    std::size_t lowest = static_cast<std::size_t>(std::clamp<long long>(n, 0, static_cast<long long>(vertices.size())));
    double ymin = vertices[0].y;
    for (std::size_t k = 1; k < lowest; ++k)
        ymin = std::min(ymin, vertices[k].y);
    std::vector<std::span<const Point>> rings = RingsOf(vertices, ringCounts);
    if (rings.empty())
        return 0;
    // fabs makes either direction of travel give the same area, and each island is subtracted by
    // its absolute size.
    double area = std::fabs(ChainSum(rings[0], ymin));
    for (std::size_t i = 1; i < rings.size(); ++i)
        area -= std::fabs(ChainSum(rings[i], ymin));
    return 0.5 * area;
}

double RingArea(std::span<const Point> ring)
{
    const int counts[] = {static_cast<int>(ring.size())};
    return AreaOf(ring, counts, counts[0]);
}

int PointInArea(Point point, std::span<const Point> vertices, std::span<const int> ringCounts)
{
    std::vector<std::span<const Point>> rings = RingsOf(vertices, ringCounts);
    // Fewer than four vertices cannot form a closed ring with its repeated end. A point on the
    // outer boundary counts as outside.
    if (rings.empty() || rings[0].size() < 4 || PointInRing(point, rings[0]) != 1)
        return 0;
    for (std::size_t i = 1; i < rings.size(); ++i)
        if (PointInRing(point, rings[i]) >= 0)
            return 0;
    return 1;
}

int PointInRing(Point p, std::span<const Point> ring)
{
    int crossings = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const Point a = ring[i];
        const Point b = ring[i + 1];
        const double xmin = std::min(a.x, b.x);
        const double xmax = std::max(a.x, b.x);
        // Skips edges wholly to one side of the ray's vertical line, or wholly below the point.
        if (p.x < xmin || p.x > xmax || p.y > std::max(a.y, b.y))
            continue;
        // The edge strictly spans p.x, so b.x differs from a.x and the division below is safe.
        if (xmin < p.x && p.x < xmax) {
            if (p.y < std::min(a.y, b.y)) {
                ++crossings;
                continue;
            }
            const double y = a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x);
            if (y == p.y)
                return 0;
            if (y > p.y)
                ++crossings;
            continue;
        }
        // From here p.x equals one end of the edge.
        if (p.x != b.x)
            continue;  // only A lies on the ray's line: the edge before it handles it
        if (p.y == b.y)
            return 0;
        // A vertical edge on the line: p.y above it was already excluded, so p.y at or above its
        // foot puts p on it.
        if (a.x == b.x) {
            if (p.y >= std::min(a.y, b.y))
                return 0;
            continue;
        }
        // Counts a vertex above P only where the boundary passes across the line there, not where
        // it only touches it.
        if (b.y > p.y && CrossesAtVertex(p, ring, i + 1, a))
            ++crossings;
    }
    // An odd number of crossings means the point is inside.
    return crossings % 2 == 1 ? 1 : -1;
}
