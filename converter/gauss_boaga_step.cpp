/*
 * Builds the Gauss-Boaga step from the two Terrano files and applies it to map coordinates. Read
 * loads both files and gathers their messages. ToGrid shifts a point by the false origin and
 * converts it in place.
 */
#include "converter/gauss_boaga_step.h"

#include "cadastral/cassini_to_gauss_boaga.h"
#include "converter/transform_check.h"

namespace quarvex {

std::optional<GaussBoagaStep> GaussBoagaStep::Read(std::string& message)
{
    cxf::ProjectionParams params;
    cxf::FalseOrigin origin;
    // Both files are read, so that one message names every file to mend.
    const cxf::TerranoFileResult paramsRead = cxf::ReadProjectionParams(params);
    const cxf::TerranoFileResult originRead = cxf::ReadFalseOrigin(origin);
    // Each part of the message is empty for a file read whole, so a run with both files sound gets
    // an empty message.
    message = paramsRead.Message() + originRead.Message();
    if (!paramsRead.Ok() || !originRead.Ok())
        return std::nullopt;
    return GaussBoagaStep(params, origin);
}

void GaussBoagaStep::ToGrid(double& x, double& y) const
{
    // Example: with a false origin of x 1000 and y 2000, the map point (10.5, -20.25) becomes east
    // 1010.5 and north 1979.75.
    const double north = y + origin_.y;
    const double east = x + origin_.x;
    const cxf::ProjectionParams& p = params_;
    // The transform writes the easting back into x and the northing into y. Its result goes to
    // RequireConverted together with the call's name.
    RequireConverted(cxf::CassiniToGaussBoaga(north, east, p.DatumSet(), p.Zone(), p.latDegrees, p.latMinutes,
                                              p.latSeconds, p.lonDegrees, p.lonMinutes, p.lonSeconds, x, y),
                     "CassiniToGaussBoaga");
}

}  // namespace quarvex
