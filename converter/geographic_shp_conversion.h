// The "SHP (Geog. WGS84)" conversion: every stored coordinate pair to the
// Gauss-Boaga grid without a false origin, then to longitude (X) and latitude
// (Y) in degrees, moved by a fixed shift.
#pragma once

#include <optional>

#include "converter/gauss_boaga_step.h"
#include "converter/index_map_shp_conversion.h"

namespace quarvex {

// A Gauss-Boaga easting (x) and northing (y) of `zone`, in place, to the
// longitude and the latitude in degrees, moved 0.36" west and 2.35" north.
void GridToShiftedGeographic(int zone, double& x, double& y);

class GeographicShpConversion : public IndexMapShpConversion {
public:
    // Reads terrano.dat only. A faulty file, or a method flag other than 0,
    // is told and nothing is converted: the conversion takes the maps'
    // coordinates to be cadastral ones, as method 0 says.
    bool Start(BatchUi& ui) override;
    void Coordinate(double& x, double& y) override;

private:
    std::optional<GaussBoagaStep> step_;
};

}  // namespace quarvex
