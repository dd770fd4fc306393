// A Gauss-Boaga grid point to the cadastral coordinates of a sheet.
#pragma once

namespace cxf {

// The arguments of CassiniToGaussBoaga with inputs and results swapped, except
// that only a degrees value below 0 makes an origin angle negative (zero,
// negative zero included, is positive). Writes x (north) and y (east) and
// returns 1; returns 0 and writes nothing when the datum set or the zone is
// not 0 or 1. The two chains are separate approximations: a round trip does
// not come back exactly.
[[nodiscard]] int GaussBoagaToCassini(double easting, double northing, int datumSet, int zone,
                                      double latDegrees, int latMinutes, double latSeconds,
                                      double lonDegrees, int lonMinutes, double lonSeconds,
                                      double& x, double& y);

}  // namespace cxf
