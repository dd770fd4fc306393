// A CXF sheet drawn as the DXF conversion draws it: borders on their
// category's colour with their label, lines by their layer, texts, symbols and
// fiducial points, one element a record. Texts are the platform's code page
// (Windows-1252).
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/read_limits.h"
#include "platform/win/text_file.h"

namespace viewer {

// Reads the sheet to its end, or until the limits are reached. A record that
// the file ends inside is not drawn: Cut.
ReadEnd ReadCxfDrawing(win::TextFile& file, Drawing& drawing, const ReadLimits& limits);

}  // namespace viewer
