// Area of a BORDO and whether a point lies inside it.
#pragma once

#include <span>
#include <vector>

struct Point {
    double x = 0;
    double y = 0;
};

// ringCounts: the record's total vertex count, then one count per island.
// Counts that do not fit the vertices are cut to them: a negative count is an
// empty ring, and a ring never runs past the last vertex.

// Outer ring less its islands; the lowest Y is taken over the first n vertices.
double AreaOf(std::span<const Point> vertices, std::span<const int> ringCounts, int n);

// The area of one ring alone: AreaOf with the ring's own count as n.
double RingArea(std::span<const Point> ring);

// The rings as slices of the vertices, outer ring first, cut as said above.
std::vector<std::span<const Point>> RingsOf(std::span<const Point> vertices, std::span<const int> ringCounts);

// 1 when the point lies strictly inside the outer ring and outside every island.
int PointInArea(Point point, std::span<const Point> vertices, std::span<const int> ringCounts);

// 1 inside, -1 outside, 0 on the boundary; the ring is taken as given.
int PointInRing(Point point, std::span<const Point> ring);
