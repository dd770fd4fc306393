// A DXF drawing read through GDAL's vector library: surveyed first for what
// GDAL does not tell (the file's end, its texts' encoding, splines given only
// by fit points), then read feature by feature into the sink.
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

#include <string_view>

namespace viewer::dxf {

// GDAL reads the bytes given, not a file by its name. Cut when the file lacks
// its end or GDAL could read only part of it.
ReadEnd ReadDxfDrawing(std::string_view bytes, DrawingSink& sink);

}  // namespace viewer::dxf
