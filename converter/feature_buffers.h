// Where one shapefile feature is assembled before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quarvex {

// Allocated once with room for the ordinary feature and reused for every one.
// A larger border or line grows them instead of being cut or dropped; they
// then stay grown for the rest of the run.
class FeatureBuffers {
public:
    static constexpr std::size_t kCapacity = 10000;

    FeatureBuffers();

    // Ready for a map: entry 0 of the part starts is 0.
    void Prepare();

    void SetVertex(std::size_t index, double x, double y);

    // Part count and part starts of an area of vertexTotal vertices whose
    // islands have these sizes in file order. Without islands the count is 0.
    // With them it is islands + 1 and the starts are counted back from the
    // total, the last island first. Sizes that cannot be placed (a negative
    // one, or more than the total in all) would put rings outside the area's
    // vertices: such an area is written as one ring of all its vertices.
    // A ring without vertices (an empty island, or an outer ring that the
    // islands leave empty) is left out of the parts: readers take a part
    // that starts where the next one does for a damaged file. An area left
    // with one ring is written as one without islands.
    int SetAreaParts(int vertexTotal, std::span<const std::int64_t> islandSizes);

    std::vector<double> X;
    std::vector<double> Y;
    std::vector<int> PartStarts;
};

}  // namespace quarvex
