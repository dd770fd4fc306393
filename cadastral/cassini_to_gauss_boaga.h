// A cadastral point of a sheet to the Gauss-Boaga grid.
#pragma once

namespace cxf {

// x is north and y east of the sheet's origin, in metres; the origin is given
// as degrees, minutes and seconds, a degrees value below 0.00001 (zero
// included) making the whole angle negative. Writes the easting (false
// easting included) and the northing and returns 1; returns 0 and writes
// nothing when the datum set or the zone is not 0 or 1.
[[nodiscard]] int CassiniToGaussBoaga(double x, double y, int datumSet, int zone,
                                      double latDegrees, int latMinutes, double latSeconds,
                                      double lonDegrees, int lonMinutes, double lonSeconds,
                                      double& easting, double& northing);

}  // namespace cxf
