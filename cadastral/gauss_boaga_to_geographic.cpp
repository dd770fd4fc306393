// Inverse Gauss projection on the Hayford ellipsoid, no datum step.
#include "cadastral/gauss_boaga_to_geographic.h"

#include "cadastral/gauss_projection.h"

namespace cxf {
namespace {

// The radius constant of this transform, against kHayfordScaledAxis in the
// cadastral ones.
constexpr double kScaledAxis = 6375836.6448;

// Longitude of the zone table's meridian east of Greenwich (12d 27' 07.658").
constexpr double kZoneTableMeridian = 12.452127222222222;

}  // namespace

int GaussBoagaToGeographic(double easting, double northing, int zone, int /*reserved*/,
                           int datumSet, double& latitude, double& longitude)
{
    const GaussBoagaZone* gridZone = FindGaussBoagaZone(zone);
    if ((datumSet != 0 && datumSet != 1) || !gridZone)
        return 0;

    const GeoAngles p = InverseGauss({easting, northing}, *gridZone, kScaledAxis);
    latitude = p.phi * kDegreesPerRadian;
    longitude = p.lam * kDegreesPerRadian + kZoneTableMeridian;
    return 1;
}

}  // namespace cxf
