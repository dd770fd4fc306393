// The Cassini-Soldner projection on the Bessel 1841 ellipsoid, as the cadastral
// sheets use it: x north along the origin's meridian, y east across it, metres.
#pragma once

#include "cadastral/angles.h"

namespace cxf {

struct CassiniPoint {
    double x;   // north of the origin
    double y;   // east of the origin
};

// Cadastral coordinates to latitude and longitude; the longitude is counted
// from the same meridian as the origin's.
GeoAngles InverseCassini(CassiniPoint p, GeoAngles origin);

// Latitude and longitude to cadastral coordinates about the origin.
CassiniPoint ForwardCassini(GeoAngles p, GeoAngles origin);

}  // namespace cxf
