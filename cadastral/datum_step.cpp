/*
 * Applies the polynomial datum step in both directions between cadastral and Gauss-Boaga latitude
 * and longitude, about one of two fixed centres. FindDatumCentre picks the centre by set number.
 * Both directions use the shared terms P1 and P2 plus the same extra terms, with opposite signs.
 * They differ in P1's constant and in how longitude is referred.
 */
#include "cadastral/datum_step.h"

#include <cmath>

namespace cxf {
namespace {

// Indexed by datum set, in radians; the trailing comments give the same angles in degrees, minutes
// and seconds.
constexpr DatumCentre kCentres[] = {
    {0.7317021345, 0.0616253021},  // 41d 55' 24.40", 3d 31' 51.13"
    {0.667845259, 0.0535521556},   // 38d 15' 52.97", 3d 04' 05.92"
};

// P1's constant term: the forward step uses kP1ToGaussBoaga, the reverse uses kP1ToCadastral.
constexpr double kP1ToGaussBoaga = 5.38143186051143e-6;
constexpr double kP1ToCadastral = 5.386e-6;

// Latitude terms: the forward step adds them and the reverse subtracts them.
double P1(double constant, double dphi, double dlam)
{
    return constant - 5.36614e-8 * dphi + 1.47717e-5 * dlam - 1.32161e-5 * dphi * dlam - 1.30566e-11 * dlam * dlam;
}

// Longitude terms: the forward step adds them and the reverse subtracts them.
double P2(double dphi, double dlam)
{
    return -2.64868e-5 * dphi + 4.81892e-6 * dlam - 2.3873e-5 * dphi * dphi + 9.73e-9 * dphi * dlam + 6.68e-6 * dlam * dlam;
}

}  // namespace

const DatumCentre* FindDatumCentre(int datumSet)
{
    // Only 0 and 1 index kCentres; any other value, negatives included, returns nullptr without
    // reading the array.
    return datumSet == 0 || datumSet == 1 ? &kCentres[datumSet] : nullptr;
}

GeoAngles CadastralToGaussBoagaDatum(GeoAngles p, const DatumCentre& centre)
{
    // The offsets from the centre are the expansion variables; phim, the mean latitude of the
    // point and the centre, feeds the sin² and 1/cos terms.
    const double dphi = p.phi - centre.phi, dlam = p.lam - centre.lam;
    const double phim = (p.phi + centre.phi) / 2.0, sm = std::sin(phim);

    const double phi = p.phi + P1(kP1ToGaussBoaga, dphi, dlam) + 4.1306e-5 * dlam * dlam
                       - 7.26875e-5 * sm * sm * dphi - 1.06903e-4 * dphi;
    // The longitude is built on dlam, so centre.lam is taken off; the reverse step adds it back
    // first.
    const double lam = dlam + P2(dphi, dlam) - 1.4923e-4 * dphi * dlam
                       - 8.04748e-6 * dlam / std::cos(phim) - 1.55367e-4 * dlam;
    return {phi, lam};
}

GeoAngles GaussBoagaToCadastralDatum(GeoAngles p, const DatumCentre& centre)
{
    // Adding centre.lam first makes dlam equal p.lam, so the expansion runs on the same offsets as
    // the forward step's.
    const double lamg = p.lam + centre.lam;
    const double dphi = p.phi - centre.phi, dlam = lamg - centre.lam;
    const double phim = (p.phi + centre.phi) / 2.0, sm = std::sin(phim);

    const double phi = p.phi - P1(kP1ToCadastral, dphi, dlam) - 4.1306e-5 * dlam * dlam
                       + 7.26875e-5 * sm * sm * dphi + 1.06903e-4 * dphi;
    const double lam = lamg - P2(dphi, dlam) + 1.4923e-4 * dphi * dlam
                       + 8.04748e-6 * dlam / std::cos(phim) + 1.55367e-4 * dlam;
    return {phi, lam};
}

}  // namespace cxf
