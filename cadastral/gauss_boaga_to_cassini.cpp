// Inverse Gauss projection on the Hayford ellipsoid, the datum step back, then
// the forward Cassini-Soldner projection on the Bessel ellipsoid.
#include "cadastral/gauss_boaga_to_cassini.h"

#include "cadastral/cassini_soldner.h"
#include "cadastral/datum_step.h"
#include "cadastral/gauss_projection.h"

namespace cxf {

// Converts a Gauss-Boaga grid point to a sheet's Cassini-Soldner x and y through geographic angles
// and the datum step.
int GaussBoagaToCassini(double easting, double northing, int datumSet, int zone,
                        double latDegrees, int latMinutes, double latSeconds,
                        double lonDegrees, int lonMinutes, double lonSeconds,
                        double& x, double& y)
{
    // Both lookups come before any output, so an undefined set or zone returns 0 with x and y
    // untouched.
    const DatumCentre* centre = FindDatumCentre(datumSet);
    const GaussBoagaZone* gridZone = FindGaussBoagaZone(zone);
    if (!centre || !gridZone)
        return 0;

    // The sign flag comes from the degrees value alone, so -0.0 counts as positive.
    const GeoAngles origin{OriginAngle(latDegrees, latMinutes, latSeconds, latDegrees < 0.0),
                           OriginAngle(lonDegrees, lonMinutes, lonSeconds, lonDegrees < 0.0)};
    // Passes kHayfordScaledAxis, whereas GaussBoagaToGeographic passes its own slightly different
    // radius constant.
    const GeoAngles gaussBoaga = InverseGauss({easting, northing}, *gridZone, kHayfordScaledAxis);
    const GeoAngles cadastral = GaussBoagaToCadastralDatum(gaussBoaga, *centre);
    const CassiniPoint point = ForwardCassini(cadastral, origin);

    // x and y are written only after the whole chain has run.
    x = point.x;
    y = point.y;
    return 1;
}

}  // namespace cxf
