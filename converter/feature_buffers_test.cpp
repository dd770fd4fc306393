#include "converter/feature_buffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarvex {
namespace {

struct PartsCase {
    const char* name;
    int vertexTotal;
    std::vector<std::int64_t> islands;
    int partCount;
    std::vector<int> starts;   // the entries read: partCount of them, or entry 0 alone
};

void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.name; }

class AreaParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(AreaParts, CountedBackFromTheTotal) {
    const PartsCase& c = GetParam();
    FeatureBuffers buffers;
    buffers.PartStarts[0] = 77;   // left over from an earlier feature
    EXPECT_EQ(buffers.SetAreaParts(c.vertexTotal, c.islands), c.partCount);
    const std::vector<int> starts(buffers.PartStarts.begin(), buffers.PartStarts.begin() + c.starts.size());
    EXPECT_EQ(starts, c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AreaParts,
    ::testing::Values(PartsCase{"NoIslands", 7, {}, 0, {0}},
                      PartsCase{"TwoIslands", 19, {4, 5}, 3, {0, 10, 14}},
                      // Rings without vertices are no parts: GDAL calls a part that starts where
                      // the one before it does a corrupted file.
                      PartsCase{"IslandsFillTheTotal", 9, {4, 5}, 2, {0, 4}},
                      PartsCase{"EmptyIsland", 10, {0, 3, 0}, 2, {0, 7}},
                      PartsCase{"OnlyTheOuterRingHasVertices", 10, {0, 0}, 0, {0}},
                      PartsCase{"OnlyAnIslandHasVertices", 6, {0, 6}, 0, {0}},
                      PartsCase{"NoVerticesAtAll", 0, {0}, 0, {0}},
                      // Rings that cannot be placed inside the area's vertices: one ring of all of them.
                      PartsCase{"IslandsAboveTheTotal", 10, {4, 8}, 0, {0}},
                      PartsCase{"NegativeIsland", 10, {-2, 5}, 0, {0}},
                      PartsCase{"NegativeTotal", -3, {1}, 0, {0}}),
    [](const ::testing::TestParamInfo<PartsCase>& param) { return param.param.name; });

TEST(FeatureBuffers, StartWithFullCapacityAndGrowForALargerFeature) {
    FeatureBuffers buffers;
    ASSERT_EQ(buffers.X.size(), FeatureBuffers::kCapacity);
    ASSERT_EQ(buffers.PartStarts.size(), FeatureBuffers::kCapacity);
    for (std::size_t i = 0; i < 25000; ++i) buffers.SetVertex(i, static_cast<double>(i), -static_cast<double>(i));
    ASSERT_GE(buffers.X.size(), 25000u);
    ASSERT_EQ(buffers.Y.size(), buffers.X.size());
    for (std::size_t i : {0u, 9999u, 10000u, 24999u}) {
        EXPECT_EQ(buffers.X[i], static_cast<double>(i));
        EXPECT_EQ(buffers.Y[i], -static_cast<double>(i));
    }

    const std::vector<std::int64_t> islands(12000, 1);
    ASSERT_EQ(buffers.SetAreaParts(13000, islands), 12001);
    EXPECT_EQ(buffers.PartStarts[1], 1000);
    EXPECT_EQ(buffers.PartStarts[12000], 12999);
}

}  // namespace
}  // namespace quarvex
