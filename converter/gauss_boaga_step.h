// The Gauss-Boaga coordinate step of the conversions that leave the sheets'
// cadastral coordinates: Terrano's origin, zone and datum, the false origin,
// and the cadastral-to-grid transform.
#pragma once

#include <optional>
#include <string>

#include "cadastral/projection_params.h"

namespace quarvex {

class GaussBoagaStep {
public:
    GaussBoagaStep(const cxf::ProjectionParams& params, const cxf::FalseOrigin& origin)
        : params_(params), origin_(origin) {}

    // Reads terrano.dat and then falsa_origine.dat, as a run does before it
    // counts its list. Nothing when a file is missing or short: `message` then
    // holds the message naming each file at fault, and nothing is to be converted.
    static std::optional<GaussBoagaStep> Read(std::string& message);

    // A map file's X and Y, as read, in place to the easting and the northing.
    // The map's Y, moved by the false origin, is the cadastral north.
    void ToGrid(double& x, double& y) const;

    const cxf::ProjectionParams& Params() const { return params_; }

private:
    cxf::ProjectionParams params_;
    cxf::FalseOrigin origin_;
};

}  // namespace quarvex
