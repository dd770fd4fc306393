// The DXF as GDAL is given it when it holds splines given only by fit points,
// which GDAL would leave out, or block entities whose layer colour GDAL would
// mistake: each spline put as the polyline of its curve, on its own layer and
// in its own colour, each such entity given its colour, the rest byte for byte.
#pragma once

#include "platform/viewer/dxf/dxf_survey.h"

#include <string>
#include <string_view>
#include <vector>

namespace viewer::dxf {

bool NeedsPatch(const Survey& survey);
std::string PatchedDxf(std::string_view bytes, const Survey& survey);

}  // namespace viewer::dxf
