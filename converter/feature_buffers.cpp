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
    const std::size_t parts = islandSizes.size() + 1;
    if (parts > PartStarts.size()) PartStarts.resize(std::max(parts, PartStarts.size() * 2));
    std::int64_t start = vertexTotal;  // stays within 0..vertexTotal: the islands fit
    for (std::size_t i = islandSizes.size(); i >= 1; --i) {
        start -= islandSizes[i - 1];
        PartStarts[i] = static_cast<int>(start);
    }
    return static_cast<int>(parts);
}

}  // namespace quarvex
