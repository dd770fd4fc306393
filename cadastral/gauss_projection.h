// The Gauss projection (transverse Mercator) on the Hayford ellipsoid with
// scale 0.9996, developed to the fifth power, and its two Gauss-Boaga zones.
#pragma once

#include "cadastral/angles.h"

namespace cxf {

// Hayford semi-major axis times 0.9996, as the cadastral transforms use it.
inline constexpr double kHayfordScaledAxis = 6375836.645;

struct GaussBoagaZone {
    double falseEasting;     // metres
    double centralMeridian;  // radians from the zone table's meridian
};

// Zone 0 is the west zone, 1 the east zone; nullptr for any other zone, for
// which nothing is defined.
const GaussBoagaZone* FindGaussBoagaZone(int zone);

struct GridPoint {
    double easting;   // false easting included
    double northing;
};

// Latitude and longitude (from the zone table's meridian) to the grid.
GridPoint ForwardGauss(GeoAngles p, const GaussBoagaZone& zone);

// The grid to latitude and longitude (from the zone table's meridian);
// scaledAxis is the Hayford semi-major axis times 0.9996 in the radius N.
GeoAngles InverseGauss(GridPoint g, const GaussBoagaZone& zone, double scaledAxis);

}  // namespace cxf
