// A DXF drawing read through GDAL's vector library: surveyed first for what
// GDAL does not tell (the file's end, its texts' encoding, splines given only
// by fit points), then read feature by feature into the sink.
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

#include <string>
#include <string_view>

namespace viewer::dxf {

// path names the bytes for GDAL (a host path, or one of its in-memory
// files); Cut when the file lacks its end or GDAL could read only part of it.
ReadEnd ReadDxfDrawing(const std::string& path, std::string_view bytes, DrawingSink& sink);

}  // namespace viewer::dxf
