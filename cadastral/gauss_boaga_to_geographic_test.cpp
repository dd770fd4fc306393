/*
 * Checks GaussBoagaToGeographic against fixed expected degrees for both zones with each datum set.
 * It checks where the central meridians fall against values shifted 0.36 seconds. It also checks
 * that an undefined zone or datum set returns 0 and leaves the outputs as they were.
 */
#include "cadastral/gauss_boaga_to_geographic.h"

#include <gtest/gtest.h>

namespace cxf {
namespace {

// Each case runs with datum sets 0 and 1 and the same expectations, since the set only decides
// whether the call is accepted.
TEST(GaussBoagaToGeographic, GivesTheKnownDegrees)
{
    struct Case {
        double easting, northing;
        int zone;
        double latitude, longitude;
    };
    // Northing 0 gives latitude 0. An easting equal to the zone's false easting gives that zone's
    // central meridian, as the first and third rows share a longitude.
    const Case cases[] = {
        {1500000, 0, 0, 0, 8.999793891479083},
        {2520000, 0, 1, 0, 14.999793890134601},
        {1500000, 4650000, 0, 42.00127347108341, 8.999793891479083},
        {1520000, 4650000, 0, 42.00101946538915, 9.2412811320738},
        {2480000, 4500000, 1, 40.649184989486706, 14.526700203661818},
        // The zone argument alone decides, whatever the easting looks like.
        {1520000, 4650000, 1, 41.37587083729147, 3.052319232410605},
    };
    for (const Case& c : cases) {
        for (int datumSet : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.easting << ' ' << c.northing << " zone " << c.zone << " datum " << datumSet);
            // The outputs start at -1, so a result left unwritten fails the checks.
            double latitude = -1, longitude = -1;
            ASSERT_EQ(GaussBoagaToGeographic(c.easting, c.northing, c.zone, 0, datumSet, latitude, longitude), 1);
            // A tolerance of 1e-9 degrees is about 0.1 mm on the ground (1e-9 × 111 km).
            EXPECT_NEAR(latitude, c.latitude, 1e-9);
            EXPECT_NEAR(longitude, c.longitude, 1e-9);
        }
    }
}

// The geographic conversion moves every point 0.36" west and 2.35" north.
TEST(GaussBoagaToGeographic, CentralMeridiansAfterTheConversionsShift)
{
    // Both points lie on their zone's false easting. Taking 0.36/3600 = 0.0001 degrees off each
    // result gives the first test's central meridians less 0.0001.
    double latitude = 0, west = 0, east = 0;
    ASSERT_EQ(GaussBoagaToGeographic(1500000, 4650000, 0, 0, 0, latitude, west), 1);
    ASSERT_EQ(GaussBoagaToGeographic(2520000, 4650000, 1, 0, 0, latitude, east), 1);
    EXPECT_NEAR(west - 0.36 / 3600, 8.999693891479083, 1e-9);
    EXPECT_NEAR(east - 0.36 / 3600, 14.999693890134601, 1e-9);
}

TEST(GaussBoagaToGeographic, RefusesUndefinedZoneOrDatumSetWritingNothing)
{
    // An invalid datum set with a valid zone, and an invalid zone with a valid set, each just
    // outside 0..1 on both sides.
    const struct {
        int zone, datumSet;
    } cases[] = {{0, 2}, {0, -1}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        // The sentinels 7 and 8 reveal any write on the refusal path.
        double latitude = 7, longitude = 8;
        EXPECT_EQ(GaussBoagaToGeographic(1520000, 4650000, c.zone, 0, c.datumSet, latitude, longitude), 0);
        EXPECT_EQ(latitude, 7);
        EXPECT_EQ(longitude, 8);
    }
}

}  // namespace
}  // namespace cxf
