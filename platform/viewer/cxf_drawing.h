// A CXF sheet drawn as the DXF conversion draws it: borders on their
// category's colour with their label, lines by their layer, texts, symbols and
// fiducial points, one element a record. Texts are the platform's code page
// (Windows-1252).
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/read_limits.h"
#include "platform/viewer/reading.h"
#include "platform/win/text_file.h"

#include <memory>

namespace viewer {

// Reads the sheet to its end, or until the limits are reached, a few records
// a step. A record that the file ends inside is not drawn: Cut; so is a sheet
// without its EOF line.
class CxfReading final : public Reading {
public:
    CxfReading(win::TextFile& file, Drawing& drawing, const ReadLimits& limits);
    ~CxfReading() override;

    int Awaited() const override { return -1; }
    Clock::time_point Due() const override { return Clock::now(); }
    std::optional<ReadEnd> Step() override;

private:
    class SheetDrawer;
    std::unique_ptr<SheetDrawer> sheet_;
};

// The whole reading at once.
ReadEnd ReadCxfDrawing(win::TextFile& file, Drawing& drawing, const ReadLimits& limits);

}  // namespace viewer
