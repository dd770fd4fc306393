// One pass over a DXF's bytes before GDAL reads it, for what GDAL does not
// tell: whether the file reaches its end, how its texts are encoded, and the
// splines given only by fit points, which GDAL leaves out.
#pragma once

#include "platform/viewer/dxf/block_layer_colours.h"
#include "platform/viewer/dxf/fit_spline.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace viewer::dxf {

struct FitPointSpline {
    std::size_t start = 0, end = 0;           // its bytes in the file
    std::vector<std::string_view> generic;    // its layer, colour, handle, ... pairs, as they stand
    std::string colour;                       // colour pairs that stand in for those, when not empty
    FitPoints points;
};

struct Survey {
    bool ended = false;      // the file holds its end of file
    // Without it, whether its pairs ran to the file's end: a drawing cut short.
    bool cut = false;
    std::size_t end = 0;     // what GDAL reads of the bytes: up to the end of file, or all
    std::string encoding;    // its texts' encoding by GDAL's name; empty leaves it to GDAL
    // Windows-1252, which GDAL is told is Latin-1, the same but for 32 bytes:
    // its own decoding of the code page is many times slower.
    bool windows1252 = false;
    std::vector<FitPointSpline> splines;   // in file order; none for a binary DXF
    std::vector<Replacement> blockColours;   // the same
};

Survey SurveyDxf(std::string_view bytes);

}  // namespace viewer::dxf
