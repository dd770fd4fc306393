#include "cadastral/gauss_projection.h"

#include <gtest/gtest.h>

namespace cxf {
namespace {

TEST(GaussProjection, ZonesAreWestAndEastOnly)
{
    EXPECT_EQ(FindGaussBoagaZone(0)->falseEasting, 1500000.0);
    EXPECT_EQ(FindGaussBoagaZone(1)->falseEasting, 2520000.0);
    EXPECT_EQ(FindGaussBoagaZone(2), nullptr);
    EXPECT_EQ(FindGaussBoagaZone(-1), nullptr);
}

TEST(GaussProjection, CentralMeridianIsTheFalseEastingExactly)
{
    for (int zone : {0, 1}) {
        const GaussBoagaZone& z = *FindGaussBoagaZone(zone);
        EXPECT_EQ(ForwardGauss({0.73, z.centralMeridian}, z).easting, z.falseEasting);
        EXPECT_EQ(InverseGauss({z.falseEasting, 4650000.0}, z, kHayfordScaledAxis).lam, z.centralMeridian);
    }
}

// References from an independent transverse Mercator (cs2cs) on the Hayford
// ellipsoid with scale 0.9996; latitude and L in radians. The series meet it
// to the millimetre within 2.6 degrees of the central meridian.
TEST(GaussProjection, AgreesWithTransverseMercatorAndInvertsClosely)
{
    struct Case {
        double phi, L, easting, northing;
    };
    const Case cases[] = {
        {0.75, 0.02, 1593449.086992, 4758409.764957},
        {0.70, -0.03, 1353496.439931, 4441130.521746},
        {0.80, 0.045, 1700238.745593, 5079224.292784},
    };
    const GaussBoagaZone& west = *FindGaussBoagaZone(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        const GridPoint g = ForwardGauss({c.phi, west.centralMeridian + c.L}, west);
        EXPECT_NEAR(g.easting, c.easting, 1e-3);
        EXPECT_NEAR(g.northing, c.northing, 1e-3);

        const GeoAngles back = InverseGauss(g, west, kHayfordScaledAxis);
        EXPECT_NEAR(back.phi, c.phi, 1e-9);
        EXPECT_NEAR(back.lam - west.centralMeridian, c.L, 1e-9);
    }
}

}  // namespace
}  // namespace cxf
