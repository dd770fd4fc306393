#include "converter/geographic_shp_conversion.h"

#include "cadastral/gauss_boaga_to_geographic.h"
#include "converter/transform_check.h"

namespace quarvex {

namespace {

constexpr double kWestShift = 0.36 / 3600;    // degrees, subtracted from the longitude
constexpr double kNorthShift = 2.35 / 3600;   // degrees, added to the latitude

// Only method 0 says what the maps hold; any other would feed cadastral
// coordinates to the grid-to-geographic step as if they were grid ones.
std::string MethodMessage(const cxf::ProjectionParams& params)
{
    if (params.methodFlag == 0)
        return {};
    return "\nMetodo di conversione " + std::to_string(params.methodFlag) + " nel file " +
           std::string(cxf::kTerranoDatPath) + " non gestito (solo 0) !!!";
}

}  // namespace

void GridToShiftedGeographic(int zone, double& x, double& y)
{
    double latitude = 0, longitude = 0;
    RequireConverted(cxf::GaussBoagaToGeographic(x, y, zone, 0, 0, latitude, longitude), "GaussBoagaToGeographic");
    x = longitude - kWestShift;
    y = latitude + kNorthShift;
}

bool GeographicShpConversion::Start(BatchUi& ui)
{
    cxf::ProjectionParams params;
    const cxf::TerranoFileResult read = cxf::ReadProjectionParams(params);
    const std::string message = read.Ok() ? MethodMessage(params) : read.Message();
    if (!message.empty()) {
        ui.Ask(message, Buttons::Ok);
        return false;
    }
    // No false origin: the maps' coordinates enter the transform as they stand.
    step_.emplace(params, cxf::FalseOrigin{});
    return true;
}

void GeographicShpConversion::Coordinate(double& x, double& y)
{
    step_->ToGrid(x, y);
    GridToShiftedGeographic(step_->Params().Zone(), x, y);
}

}  // namespace quarvex
