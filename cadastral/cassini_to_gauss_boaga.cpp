// Inverse Cassini-Soldner on the Bessel ellipsoid, the datum step, then the
// forward Gauss projection on the Hayford ellipsoid.
#include "cadastral/cassini_to_gauss_boaga.h"

#include "cadastral/cassini_soldner.h"
#include "cadastral/datum_step.h"
#include "cadastral/gauss_projection.h"

namespace cxf {
namespace {

// Degrees this small count as zero, and zero makes the angle negative.
constexpr double kZeroDegrees = 0.00001;

}  // namespace

int CassiniToGaussBoaga(double x, double y, int datumSet, int zone,
                        double latDegrees, int latMinutes, double latSeconds,
                        double lonDegrees, int lonMinutes, double lonSeconds,
                        double& easting, double& northing)
{
    const DatumCentre* centre = FindDatumCentre(datumSet);
    const GaussBoagaZone* gridZone = FindGaussBoagaZone(zone);
    if (!centre || !gridZone)
        return 0;

    const GeoAngles origin{OriginAngle(latDegrees, latMinutes, latSeconds, latDegrees < kZeroDegrees),
                           OriginAngle(lonDegrees, lonMinutes, lonSeconds, lonDegrees < kZeroDegrees)};
    const GeoAngles cadastral = InverseCassini({x, y}, origin);
    const GeoAngles gaussBoaga = CadastralToGaussBoagaDatum(cadastral, *centre);
    const GridPoint grid = ForwardGauss(gaussBoaga, *gridZone);

    easting = grid.easting;
    northing = grid.northing;
    return 1;
}

}  // namespace cxf
