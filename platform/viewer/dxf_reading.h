// A DXF drawing read in the reader program (parcelio-dxf-reader, which loads
// GDAL), taken into the drawing as it comes until the reader ends or the
// limits are reached; the reader is then stopped, whatever it is doing.
#pragma once

#include "platform/viewer/drawing.h"
#include "platform/viewer/read_limits.h"
#include "platform/viewer/reader_process.h"
#include "platform/viewer/reading.h"
#include "platform/viewer/stream/drawing_stream.h"

#include <cstdint>
#include <memory>

namespace viewer {

class DxfReading final : public Reading {
public:
    // Reads the open file; null when the reader program cannot be started.
    static std::unique_ptr<DxfReading> Start(int file, std::uint64_t heldBytes, Drawing& drawing);

    int Awaited() const override;
    Clock::time_point Due() const override;
    // An element that was still coming when the reading stopped is not kept.
    std::optional<ReadEnd> Step() override;

private:
    DxfReading(std::unique_ptr<ReaderProcess> process, const ReadLimits& limits, Drawing& drawing);

    // Takes what the pipe holds now; false once it has ended.
    bool TakeOutput(std::optional<ReadEnd>& stopped);
    std::optional<ReadEnd> AfterOutput();
    ReadEnd Stop(ReadEnd end);

    std::unique_ptr<ReaderProcess> process_;
    ReadLimits limits_;
    Drawing& drawing_;
    StreamReader stream_;
    bool outputOpen_ = true;
    Clock::time_point exitDue_;   // past its output, how long it may take to end
};

}  // namespace viewer
