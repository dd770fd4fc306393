// Angles of the cadastral transforms: radians inside, degrees at the edges.
#pragma once

#include <cmath>

namespace cxf {

// Degrees per radian as the transforms use it (deliberately short of 180/pi).
inline constexpr double kDegreesPerRadian = 57.295779511;

// A latitude and longitude in radians.
struct GeoAngles {
    double phi;
    double lam;
};

// An origin angle from its degrees, minutes and seconds. The caller decides the
// sign, because the two transforms read a zero-degree origin differently.
inline double OriginAngle(double degrees, int minutes, double seconds, bool negative)
{
    const double angle = (std::fabs(degrees) + minutes / 60.0 + seconds / 3600.0) / kDegreesPerRadian;
    return negative ? -angle : angle;
}

}  // namespace cxf
