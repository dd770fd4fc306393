// The DXF as GDAL is given it when it holds splines given only by fit points,
// which GDAL would leave out: each of them put as the polyline of its curve,
// on its own layer and in its own colour, the rest byte for byte.
#pragma once

#include "platform/viewer/dxf/dxf_survey.h"

#include <string>
#include <string_view>
#include <vector>

namespace viewer::dxf {

std::string PatchedDxf(std::string_view bytes, const std::vector<FitPointSpline>& splines);

}  // namespace viewer::dxf
