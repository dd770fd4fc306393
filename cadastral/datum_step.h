// The polynomial step between the cadastral datum and the Gauss-Boaga one,
// developed about one of two datum centres.
#pragma once

#include "cadastral/angles.h"

namespace cxf {

struct DatumCentre {
    double phi;   // radians
    double lam;   // radians from the cadastral origins' meridian
};

// Datum set 0 or 1; nullptr for any other set, for which nothing is defined.
const DatumCentre* FindDatumCentre(int datumSet);

// Cadastral latitude and longitude (from the origins' meridian) to Gauss-Boaga
// latitude and longitude (from the zone table's meridian).
GeoAngles CadastralToGaussBoagaDatum(GeoAngles p, const DatumCentre& centre);

// The way back, a separate approximation: it does not undo the step above
// exactly (its constant term differs).
GeoAngles GaussBoagaToCadastralDatum(GeoAngles p, const DatumCentre& centre);

}  // namespace cxf
