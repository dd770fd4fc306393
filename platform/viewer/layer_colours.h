// The colours of the DXF conversion's layers (the template's colour numbers),
// so that a sheet looks in the viewer as its drawing does in CAD.
#pragma once

#include <QRgb>

#include <string_view>

namespace viewer {

// White for a layer that is not one of the conversion's.
QRgb LayerColour(std::string_view layer);

}  // namespace viewer
