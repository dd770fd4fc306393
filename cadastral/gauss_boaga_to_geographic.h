// A Gauss-Boaga grid point to latitude and longitude on the Hayford ellipsoid.
#pragma once

namespace cxf {

// Decimal degrees, the longitude east of Greenwich. `reserved` is not read;
// the datum set selects nothing but must be 0 or 1. Writes both results and
// returns 1; returns 0 and writes nothing when the datum set or the zone is
// not 0 or 1.
[[nodiscard]] int GaussBoagaToGeographic(double easting, double northing, int zone, int reserved,
                                         int datumSet, double& latitude, double& longitude);

}  // namespace cxf
