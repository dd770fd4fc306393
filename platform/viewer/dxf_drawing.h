// A DXF drawing read through GDAL's vector library: every visible feature's
// geometry in the colour its style gives, texts where GDAL gives them.
#pragma once

#include "platform/viewer/drawing.h"

#include <string>
#include <string_view>

namespace viewer {

// How a binary DXF starts, its NUL included; any other DXF is text.
inline constexpr std::string_view kBinaryDxfSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

// False when GDAL's DXF driver cannot read the file (a host path, or one of
// GDAL's virtual files).
bool ReadDxfDrawing(const std::string& hostPath, Drawing& drawing);

}  // namespace viewer
