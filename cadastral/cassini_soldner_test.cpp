/*
 * Checks InverseCassini against its origin and against reference points, then checks
 * ForwardCassini as its inverse by projecting each result back.
 */
#include "cadastral/cassini_soldner.h"

#include <gtest/gtest.h>

#include <numbers>

namespace cxf {
namespace {

constexpr double kTrueDegrees = 180.0 / std::numbers::pi;

TEST(CassiniSoldner, OriginComesBackExactlyAtZeroOffsets)
{
    // Exact equality holds because zero offsets make every correction term zero. The third origin
    // has zero latitude and longitude.
    for (GeoAngles origin : {GeoAngles{0.76, 0.05}, GeoAngles{-0.2, -0.06}, GeoAngles{0.0, 0.0}}) {
        const GeoAngles p = InverseCassini({0.0, 0.0}, origin);
        EXPECT_EQ(p.phi, origin.phi);
        EXPECT_EQ(p.lam, origin.lam);
    }
}

// References from an independent Cassini-Soldner (cs2cs) on the same Bessel
// constants, origin latitude 0.76 rad, in degrees.
TEST(CassiniSoldner, AgreesWithAnIndependentProjectionAndInvertsWithinAMillimetre)
{
    struct Case {
        CassiniPoint xy;
        double latitude, longitude;
    };
    const Case cases[] = {
        {{1000, 2000}, 43.553791362716, 0.024753981641},
        {{-15000, 12000}, 43.409670553579, 0.148171332002},
        {{30000, -40000}, 43.813753015004, -0.497225098437},
    };
    const GeoAngles origin{0.76, 0.05};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xy.x);
        const GeoAngles p = InverseCassini(c.xy, origin);
        EXPECT_NEAR(p.phi * kTrueDegrees, c.latitude, 1e-9);
        // The references are longitudes from the origin's meridian, so origin.lam is taken off
        // before converting.
        EXPECT_NEAR((p.lam - origin.lam) * kTrueDegrees, c.longitude, 1e-9);

        const CassiniPoint back = ForwardCassini(p, origin);
        // A round trip through both series must land within 1e-3 m of the starting point.
        EXPECT_NEAR(back.x, c.xy.x, 1e-3);
        EXPECT_NEAR(back.y, c.xy.y, 1e-3);
    }
}

}  // namespace
}  // namespace cxf
