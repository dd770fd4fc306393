// Opens the file named by the viewer's file property and tells by its content
// what it holds: a CXF sheet, a DXF drawing, or something the viewer cannot
// draw, which leaves a notice naming the file and the reason.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/reading.h"

#include <memory>
#include <string>

namespace viewer {

struct Shown {
    Drawing drawing;
    std::string notice;   // empty when the whole file is drawn
};

// A file being drawn, a step at a time; what has come is drawn meanwhile.
class DrawingFile {
public:
    // A Windows path (resolved in the prefix) or a host path; empty opens nothing.
    explicit DrawingFile(const std::string& file);
    ~DrawingFile();
    DrawingFile(const DrawingFile&) = delete;
    DrawingFile& operator=(const DrawingFile&) = delete;

    const Shown& shown() const { return shown_; }
    bool Done() const { return !reading_; }
    // While not done, as Reading's; Step ends the reading, stopping the reader, once it has its end.
    int Awaited() const { return reading_->Awaited(); }
    Reading::Clock::time_point Due() const { return reading_->Due(); }
    void Step();
    // Waits for each step in turn, until done.
    void Finish();
    Shown Take() && { return std::move(shown_); }

private:
    class CxfFile;

    std::string file_;
    Shown shown_;
    std::unique_ptr<Reading> reading_;
};

// The whole file at once.
Shown OpenDrawing(const std::string& file);

}  // namespace viewer
