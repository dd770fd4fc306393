// CassiniToGaussBoaga and GaussBoagaToCassini together: how each reads the
// origin, how they refuse, and how far apart the two chains are.
#include "cadastral/cassini_to_gauss_boaga.h"
#include "cadastral/gauss_boaga_to_cassini.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cadastral/projection_params.h"

namespace cxf {
namespace {

// The origin as Terrano's file gives it; the codes are not used here.
using Origin = ProjectionParams;

const Origin kSheetOrigin{41, 55, 24.4, 3, 31, 51.13};

struct Pair {
    double a, b;
};

Pair Forward(double x, double y, int datumSet, int zone, const Origin& o)
{
    Pair out{};
    EXPECT_EQ(CassiniToGaussBoaga(x, y, datumSet, zone, o.latDegrees, o.latMinutes, o.latSeconds,
                                  o.lonDegrees, o.lonMinutes, o.lonSeconds, out.a, out.b), 1);
    return out;
}

Pair Inverse(double easting, double northing, int datumSet, int zone, const Origin& o)
{
    Pair out{};
    EXPECT_EQ(GaussBoagaToCassini(easting, northing, datumSet, zone, o.latDegrees, o.latMinutes, o.latSeconds,
                                  o.lonDegrees, o.lonMinutes, o.lonSeconds, out.a, out.b), 1);
    return out;
}

void ExpectSamePoint(Pair p, Pair q)
{
    EXPECT_NEAR(p.a, q.a, 1e-6);
    EXPECT_NEAR(p.b, q.b, 1e-6);
}

// The sheet origin with its latitude or its longitude replaced.
Origin WithAngle(bool latitude, double degrees, int minutes)
{
    Origin o = kSheetOrigin;
    (latitude ? o.latDegrees : o.lonDegrees) = degrees;
    (latitude ? o.latMinutes : o.lonMinutes) = minutes;
    (latitude ? o.latSeconds : o.lonSeconds) = 0;
    return o;
}

// Degrees and minutes as written, against the signed decimal degrees each
// function takes them for: a zero-degree origin is negative going to the grid
// and positive coming back.
TEST(CassiniGaussBoaga, ZeroDegreeOriginsTakeOppositeSigns)
{
    struct Case {
        double degrees;
        int minutes;
        double toGrid, toCadastre;
    };
    const Case cases[] = {
        {0.0, 30, -0.5, 0.5},
        {-0.0, 30, -0.5, 0.5},
        {0.000005, 30, -0.500005, 0.500005},
        {-3, 15, -3.25, -3.25},
        {3, 15, 3.25, 3.25},
    };
    for (const Case& c : cases) {
        for (bool latitude : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.degrees << " deg " << c.minutes << " min, latitude " << latitude);
            const Origin written = WithAngle(latitude, c.degrees, c.minutes);
            ExpectSamePoint(Forward(1000, 2000, 0, 0, written),
                            Forward(1000, 2000, 0, 0, WithAngle(latitude, c.toGrid, 0)));
            ExpectSamePoint(Inverse(1600000, 4600000, 0, 0, written),
                            Inverse(1600000, 4600000, 0, 0, WithAngle(latitude, c.toCadastre, 0)));
        }
    }
}

// The two chains are separate approximations whose datum steps differ in the
// constant term: a round trip lands centimetres away, never exactly.
TEST(CassiniGaussBoaga, RoundTripComesBackCloseButNotExactly)
{
    // Origins with the zone they lie in (the series hold near the zone's meridian).
    const struct {
        Origin origin;
        int zone;
    } sheets[] = {{kSheetOrigin, 1}, {{44, 30, 12.5, 1, 15, 30}, 0}, {{38, 10, 0, 6, 0, 0}, 1}};
    const Pair points[] = {{0, 0}, {1000, 2000}, {-15000, 12000}};
    for (int datumSet : {0, 1}) {
        for (const auto& sheet : sheets) {
            for (Pair p : points) {
                SCOPED_TRACE(testing::Message() << "datum " << datumSet << " origin " << sheet.origin.latDegrees
                                                << " point " << p.a << ' ' << p.b);
                const Pair grid = Forward(p.a, p.b, datumSet, sheet.zone, sheet.origin);
                const Pair back = Inverse(grid.a, grid.b, datumSet, sheet.zone, sheet.origin);
                const double miss = std::hypot(back.a - p.a, back.b - p.b);
                EXPECT_LT(miss, 0.05);
                EXPECT_GT(miss, 0.005);
            }
        }
    }
}

// Every constant and term of the three stages of each chain, against a
// separate literal transcription of the formulas (double precision too).
TEST(CassiniGaussBoaga, BothChainsGiveTheFormulasValues)
{
    const struct {
        double in1, in2;
        int datumSet, zone;
        Origin origin;
        double out1, out2;
    } forward[] = {
        {1000, 2000, 0, 1, kSheetOrigin, 2310768.464085, 4645472.332420},
        {-15000, 12000, 1, 0, {44, 30, 12.5, 1, 15, 30}, 1642871.381318, 4914380.163394},
        {25000, -30000, 1, 1, {38, 10, 0, 6, 0, 0}, 2523507.843802, 4249352.932628},
        {500, -700, 0, 0, {45, 0, 0, -1, 30, 0}, 1374951.772723, 4984747.542195},
    }, inverse[] = {
        {2400000, 4650000, 0, 1, kSheetOrigin, 8177.677883, 91062.808943},
        {1480000, 4930000, 1, 0, {44, 30, 12.5, 1, 15, 30}, 3896.521458, -150577.836471},
        {2550000, 4240000, 1, 1, {38, 10, 0, 6, 0, 0}, 15532.660447, -3536.693773},
        {1450000, 4985000, 0, 0, {45, 0, 0, -1, 30, 0}, 2213.801801, 74351.636640},
    };
    for (const auto& c : forward) {
        SCOPED_TRACE(testing::Message() << "to the grid " << c.in1 << ' ' << c.in2);
        const Pair grid = Forward(c.in1, c.in2, c.datumSet, c.zone, c.origin);
        EXPECT_NEAR(grid.a, c.out1, 1e-5);
        EXPECT_NEAR(grid.b, c.out2, 1e-5);
    }
    for (const auto& c : inverse) {
        SCOPED_TRACE(testing::Message() << "to the cadastre " << c.in1 << ' ' << c.in2);
        const Pair cadastral = Inverse(c.in1, c.in2, c.datumSet, c.zone, c.origin);
        EXPECT_NEAR(cadastral.a, c.out1, 1e-5);
        EXPECT_NEAR(cadastral.b, c.out2, 1e-5);
    }
}

TEST(CassiniGaussBoaga, RefuseUndefinedZoneOrDatumSetWritingNothing)
{
    const struct {
        int datumSet, zone;
    } cases[] = {{2, 0}, {-1, 0}, {0, 2}, {0, -1}};
    const Origin& o = kSheetOrigin;
    for (const auto& c : cases) {
        double first = 7, second = 8;
        EXPECT_EQ(CassiniToGaussBoaga(1000, 2000, c.datumSet, c.zone, o.latDegrees, o.latMinutes, o.latSeconds,
                                      o.lonDegrees, o.lonMinutes, o.lonSeconds, first, second), 0);
        EXPECT_EQ(GaussBoagaToCassini(1600000, 4600000, c.datumSet, c.zone, o.latDegrees, o.latMinutes,
                                      o.latSeconds, o.lonDegrees, o.lonMinutes, o.lonSeconds, first, second), 0);
        EXPECT_EQ(first, 7);
        EXPECT_EQ(second, 8);
    }
}

}  // namespace
}  // namespace cxf
