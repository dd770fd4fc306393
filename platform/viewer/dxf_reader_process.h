// A DXF drawing read in the reader program (parcelio-dxf-reader, which loads
// GDAL), taken into the drawing as it comes until the reader ends or the
// limits are reached; the reader is then stopped, whatever it is doing.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/read_limits.h"

#include <optional>
#include <string>

namespace viewer {

// Nothing when the reader program cannot be started. An element that was
// still coming when the reading stopped is not kept.
std::optional<ReadEnd> ReadDxfInReader(const std::string& hostPath, Drawing& drawing, const ReadLimits& limits);

}  // namespace viewer
