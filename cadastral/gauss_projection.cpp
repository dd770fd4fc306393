/*
 * Computes series formulas for the transverse Mercator projection on the Hayford ellipsoid at
 * scale 0.9996, in both directions, and holds the two Gauss-Boaga zones. ForwardGauss builds the
 * northing from the meridian arc and the easting from odd powers of the longitude offset from the
 * zone's central meridian. InverseGauss finds the footpoint latitude from the northing and expands
 * back to latitude and longitude. Both share the eccentricities and PrimeVertical. The forward
 * step always uses kHayfordScaledAxis, while the inverse takes its radius constant as an argument.
 */
#include "cadastral/gauss_projection.h"

#include <cmath>

namespace cxf {
namespace {

constexpr double kE2 = 0.006722670022;       // first eccentricity squared
constexpr double kEp2 = 0.006768170197;      // second eccentricity squared
// Because the 0.9996 scale is already in the arc coefficients, the northing needs no further
// scaling; InverseGauss also divides by kArc0 to get mu.
constexpr double kArc0 = 6365107.438;        // meridian arc coefficients, times 0.9996
constexpr double kArc2 = 32201.184;
constexpr double kArc4 = 16.9694;
constexpr double kArc6 = 0.0223;
// These are in degrees, so InverseGauss divides their sum by kDegreesPerRadian before adding it to
// mu.
constexpr double kFoot2 = 0.2898601426;      // footpoint coefficients, degrees
constexpr double kFoot4 = 0.0002138508;
constexpr double kFoot6 = 4.322e-7;

// Indexed by zone number; centralMeridian is negative for the west zone, as both sit relative to
// the zone table's meridian.
constexpr GaussBoagaZone kZones[] = {
    {1500000.0, -0.0602545835},  // west
    {2520000.0, +0.0444651716},  // east
};

// N = a / sqrt(1 - e² sin²phi), where a is the scaled axis passed in.
double PrimeVertical(double phi, double scaledAxis)
{
    const double s = std::sin(phi);
    return scaledAxis / std::sqrt(1.0 - kE2 * s * s);
}

}  // namespace

const GaussBoagaZone* FindGaussBoagaZone(int zone)
{
    // Only 0 and 1 index kZones; any other value returns nullptr.
    return zone == 0 || zone == 1 ? &kZones[zone] : nullptr;
}

GridPoint ForwardGauss(GeoAngles p, const GaussBoagaZone& zone)
{
    const double phi = p.phi;
    // On the central meridian L is 0, so every easting term but falseEasting vanishes exactly.
    const double L = p.lam - zone.centralMeridian;
    const double L2 = L * L, L3 = L2 * L, L4 = L2 * L2, L5 = L4 * L;
    const double s = std::sin(phi), c = std::cos(phi), c3 = c * c * c, c5 = c3 * c * c;
    const double t = std::tan(phi), T = t * t;
    const double N = PrimeVertical(phi, kHayfordScaledAxis);
    const double eta2 = kEp2 * c * c, eta4 = eta2 * eta2;

    // Meridian arc from the equator to phi; s * c stands for sin(2phi)/2.
    const double B = kArc0 * phi - kArc2 * s * c + kArc4 * std::sin(4.0 * phi) - kArc6 * std::sin(6.0 * phi);
    const double northing = B + N * s * c * L2 / 2.0 + N * s * c3 * L4 * (5.0 - T + 9.0 * eta2 + 4.0 * eta4) / 24.0;
    const double easting = zone.falseEasting + N * c * L + N * c3 * L3 * (1.0 - T + eta2) / 6.0
                           + N * c5 * L5 * (5.0 - 18.0 * T + T * T + 14.0 * eta2 - 58.0 * T * eta2) / 120.0;
    return {easting, northing};
}

GeoAngles InverseGauss(GridPoint g, const GaussBoagaZone& zone, double scaledAxis)
{
    const double X = g.easting - zone.falseEasting, X2 = X * X;
    // mu is the northing as an arc angle; phi1 adds the footpoint series to it.
    const double mu = g.northing / kArc0;
    const double phi1 = mu + (kFoot2 * std::sin(mu) * std::cos(mu) + kFoot4 * std::sin(4.0 * mu)
                              + kFoot6 * std::sin(6.0 * mu)) / kDegreesPerRadian;

    const double t1 = std::tan(phi1), T = t1 * t1, c1 = std::cos(phi1);
    const double N = PrimeVertical(phi1, scaledAxis), N2 = N * N;
    const double eta2 = kEp2 * c1 * c1, eta4 = eta2 * eta2;
    // D is the easting offset in units of N, and the longitude series runs in its odd powers.
    const double D = X / N, D3 = D * D * D, D5 = D3 * D * D;

    const double phi = phi1 - X2 * t1 * (1.0 + eta2) / (2.0 * N2)
                       + (5.0 + 3.0 * T + 6.0 * eta2 - 6.0 * eta2 * T - 3.0 * eta4 - 9.0 * eta4 * T) * X2 * X2 * t1 / (24.0 * N2 * N2);
    const double L = D / c1 - (1.0 + 2.0 * T + eta2) * D3 / (6.0 * c1)
                     + (5.0 + 28.0 * T + 24.0 * T * T + 6.0 * eta2 + 8.0 * T * eta2) * D5 / (120.0 * c1);
    // Adds the central meridian back, so the result is referred to the zone table's meridian like
    // ForwardGauss's input.
    return {phi, L + zone.centralMeridian};
}

}  // namespace cxf
