// A DXF drawing's features as GDAL's vector library reads them, handed to a
// sink: every visible feature's geometry in the colour its style gives,
// filled where its style has a brush, texts where GDAL gives them (those of
// a Windows-1252 drawing, which GDAL reads as Latin-1, made whole).
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

class GDALDataset;

namespace viewer::dxf {

void DrawFeatures(GDALDataset& dataset, bool windows1252, DrawingSink& sink);

}  // namespace viewer::dxf
