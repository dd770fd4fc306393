// A CXF sheet drawn as the DXF conversion draws it: borders on their
// category's colour with their label, lines by their layer, texts, symbols and
// fiducial points, one element a record.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/win/text_file.h"

namespace viewer {

// Reads the sheet to its end; false when the file ended inside a record, whose
// part already read is drawn.
bool ReadCxfDrawing(win::TextFile& file, Drawing& drawing);

}  // namespace viewer
