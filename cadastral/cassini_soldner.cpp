/*
 * Converts between Cassini-Soldner plane coordinates (x north, y east of an origin, in metres) and
 * latitude and longitude in radians, using series in the ellipsoid's radii of curvature.
 * InverseCassini estimates a footpoint latitude from x, then corrects it with the radii at that
 * footpoint. ForwardCassini moves the point onto the origin's meridian, takes y from there, and
 * takes x as a meridian arc about the mean latitude.
 */
#include "cadastral/cassini_soldner.h"

#include <cmath>

namespace cxf {
namespace {

constexpr double kA = 6377397.15;             // semi-major axis
constexpr double kE2 = 0.006674372;           // first eccentricity squared
constexpr double kA1mE2 = 6334832.029029161;  // a (1 - e2)
constexpr double kFootpointTerm = 0.003359609;
constexpr double kArcTerm = 0.001674185;

// sqrt(1 - e² sin²φ) is shared by both radii. At φ = 0 it is 1, so PrimeVertical(0) = kA and
// Meridian(0) = kA1mE2.
double W(double phi)
{
    const double s = std::sin(phi);
    return std::sqrt(1.0 - kE2 * s * s);
}

// Prime-vertical radius.
double PrimeVertical(double phi) { return kA / W(phi); }

// Meridian radius.
double Meridian(double phi)
{
    const double w = W(phi);
    return kA1mE2 / (w * w * w);
}

}  // namespace

GeoAngles InverseCassini(CassiniPoint p, GeoAngles origin)
{
    const double x = p.x, y = p.y, phi0 = origin.phi;
    const double s0 = std::sin(phi0), c0 = std::cos(phi0);
    const double N0 = PrimeVertical(phi0), M0 = Meridian(phi0);
    const double u = x / N0;

    // With x = 0, the leading x / M0 makes phi1 equal phi0 exactly.
    const double phi1 = phi0 + (x / M0) * (1.0 - ((c0 * c0 - s0 * s0) * u + 3.0 * s0 * c0) * kFootpointTerm * u);
    const double t1 = std::tan(phi1);
    const double N1 = PrimeVertical(phi1), M1 = Meridian(phi1);
    // With y = 0, q is 0 and every correction vanishes, so the origin's latitude and longitude
    // come back unchanged.
    const double q = y * y / N1;

    // 3 t1 + 1 with the tangent itself, not its square.
    const double phi = phi1 - (q * t1 / (2.0 * M1)) * (1.0 - (3.0 * t1 + 1.0) * y * y / (12.0 * N1 * N1));
    const double lam = (1.0 - t1 * t1 * q / (3.0 * N1)) * y / (N1 * std::cos(phi1)) + origin.lam;
    return {phi, lam};
}

CassiniPoint ForwardCassini(GeoAngles p, GeoAngles origin)
{
    // With A = 0, phi2 equals p.phi and y is 0.
    const double A = p.lam - origin.lam, A2 = A * A;
    const double s = std::sin(p.phi), c = std::cos(p.phi);
    const double N = PrimeVertical(p.phi), M = Meridian(p.phi);

    // Foot of the perpendicular on the origin's meridian.
    const double phi2 = p.phi + (1.0 - A2 / 12.0 + s * s * A2 / 2.0) * N * A2 * 2.0 * s * c / (4.0 * M);
    const double s2 = std::sin(phi2);
    const double y = (A2 * s2 * s2 / 3.0 + 1.0) * PrimeVertical(phi2) * A * std::cos(phi2);

    // The meridian radius at the mid latitude times the latitude difference approximates the arc
    // from the origin.
    const double phin = (origin.phi + phi2) / 2.0;
    const double cn = std::cos(phin), sn = std::sin(phin);
    const double k = cn * cn - sn * sn;
    const double x = Meridian(phin) * (phi2 - origin.phi) * (1.0 + kArcTerm * (k + kArcTerm * (5.0 - 7.0 * k * k)) * A2 / 2.0);
    return {x, y};
}

}  // namespace cxf
