// A DXF drawing read through GDAL's vector library: every visible feature's
// geometry in the colour its style gives, texts where GDAL gives them.
#pragma once

#include "platform/viewer/drawing.h"

#include <string>

namespace viewer {

// False when GDAL's DXF driver cannot read the file (a host path).
bool ReadDxfDrawing(const std::string& hostPath, Drawing& drawing);

}  // namespace viewer
