#include "converter/feature_buffers.h"

#include <algorithm>

namespace quarvex {

FeatureBuffers::FeatureBuffers() : X(kCapacity), Y(kCapacity), PartStarts(kCapacity) {}

void FeatureBuffers::Prepare() { PartStarts[0] = 0; }

void FeatureBuffers::SetVertex(std::size_t index, double x, double y) {
    if (index >= X.size()) {
        const std::size_t size = std::max(index + 1, X.size() * 2);
        X.resize(size);
        Y.resize(size);
    }
    X[index] = x;
    Y[index] = y;
}

namespace {

bool IslandsFit(int vertexTotal, std::span<const std::int64_t> islandSizes) {
    std::int64_t left = vertexTotal;
    for (std::int64_t size : islandSizes) {
        if (size < 0 || size > left) return false;
        left -= size;
    }
    return true;
}

}  // namespace

int FeatureBuffers::SetAreaParts(int vertexTotal, std::span<const std::int64_t> islandSizes) {
    PartStarts[0] = 0;
    if (islandSizes.empty() || !IslandsFit(vertexTotal, islandSizes)) return 0;
    const std::size_t rings = islandSizes.size() + 1;
    if (rings > PartStarts.size()) PartStarts.resize(std::max(rings, PartStarts.size() * 2));
    // Counted back from the total, the start of island i is the outer ring's
    // count plus the islands before it: the starts are taken in file order.
    std::int64_t start = vertexTotal;  // stays within 0..vertexTotal: the islands fit
    for (std::int64_t size : islandSizes) start -= size;
    int parts = 0;
    const auto ring = [&](std::int64_t first, std::int64_t count) {
        if (count > 0) PartStarts[static_cast<std::size_t>(parts++)] = static_cast<int>(first);
    };
    ring(0, start);
    for (std::int64_t size : islandSizes) {
        ring(start, size);
        start += size;
    }
    if (parts > 1) return parts;
    PartStarts[0] = 0;
    return 0;
}

}  // namespace quarvex
