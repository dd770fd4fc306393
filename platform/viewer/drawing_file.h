// Opens the file named by the viewer's file property and tells by its content
// what it holds: a CXF sheet, a DXF drawing, or something the viewer cannot
// draw, which leaves a notice naming the file and the reason.
#pragma once

#include "platform/viewer/drawing.h"

#include <string>

namespace viewer {

struct Shown {
    Drawing drawing;
    std::string notice;   // empty when the whole file is drawn
};

// A Windows path (resolved in the prefix) or a host path; empty opens nothing.
Shown OpenDrawing(const std::string& file);

}  // namespace viewer
