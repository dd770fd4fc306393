#include "platform/viewer/dxf_reading.h"

#include "platform/viewer/address_sanitizer.h"
#include "platform/viewer/reader_location.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace viewer {
namespace {

constexpr char kReaderName[] = "parcelio-dxf-reader";
// What one step takes from the pipe at most, so that the loop runs between.
constexpr int kReadsPerStep = 16;
// A reader that has sent its end ends at once; one that lingers is killed.
constexpr std::chrono::milliseconds kExitGrace{1000};
// Its address space, which its resident memory cannot pass: GDAL and its
// libraries take some 300 MB of it, the drawing's mapping and GDAL's reading
// the rest.
constexpr std::uint64_t kReaderAddressSpace = std::uint64_t{1000} << 20;

ReaderProcess::Limits LimitsFor(std::uint64_t heldBytes)
{
    const auto time = std::chrono::ceil<std::chrono::seconds>(ReadLimits::TimeFor(heldBytes));
#if PARCELIO_ASAN
    // The sanitizer reserves far more address space than any limit allows; the
    // reader watches its memory in use instead.
    return {time + std::chrono::seconds{1}, 0};
#else
    return {time + std::chrono::seconds{1}, kReaderAddressSpace};
#endif
}

}  // namespace

std::unique_ptr<DxfReading> DxfReading::Start(int file, std::uint64_t heldBytes, Drawing& drawing)
{
    const std::string program = ProgramBeside(kReaderName);
    std::unique_ptr<ReaderProcess> process =
        program.empty() ? nullptr : ReaderProcess::Start(program, file, LimitsFor(heldBytes));
    if (!process)
        return nullptr;
    return std::unique_ptr<DxfReading>(new DxfReading(std::move(process), ReadLimits::ForFile(heldBytes), drawing));
}

DxfReading::DxfReading(std::unique_ptr<ReaderProcess> process, const ReadLimits& limits, Drawing& drawing)
    : process_(std::move(process)), limits_(limits), drawing_(drawing), stream_(drawing)
{
}

int DxfReading::Awaited() const
{
    return outputOpen_ ? process_->Output() : process_->EndSignal();
}

Reading::Clock::time_point DxfReading::Due() const
{
    return outputOpen_ ? limits_.Deadline() : exitDue_;
}

std::optional<ReadEnd> DxfReading::Step()
{
    std::optional<ReadEnd> stopped;
    if (outputOpen_) {
        if (TakeOutput(stopped))
            return stopped;
        // Past its deadline, a reader that sent its end record is cut short all the same.
        if (outputOpen_)
            return Clock::now() < limits_.Deadline() ? std::nullopt
                                                     : std::optional(Stop(stream_.End() ? ReadEnd::Cut : ReadEnd::TooLarge));
    }
    return AfterOutput();
}

bool DxfReading::TakeOutput(std::optional<ReadEnd>& stopped)
{
    char buffer[1 << 16];
    for (int reads = 0; reads < kReadsPerStep; ++reads) {
        if (!stream_.End() && limits_.Reached(drawing_)) {
            stopped = Stop(ReadEnd::TooLarge);
            return true;
        }
        const ssize_t n = read(process_->Output(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return false;
        // The end of the pipe after the end record: the reader is ending.
        if (n == 0 && stream_.End()) {
            outputOpen_ = false;
            exitDue_ = std::min(limits_.Deadline(), Clock::now() + kExitGrace);
            return false;
        }
        if (n <= 0 || !stream_.Feed({buffer, static_cast<std::size_t>(n)})) {
            stopped = Stop(ReadEnd::Cut);
            return true;
        }
    }
    return false;
}

// Its end record came, then the end of its output: it must end, and not
// badly; when the system took its status, its end record alone tells.
std::optional<ReadEnd> DxfReading::AfterOutput()
{
    if (process_->Reaped()) {
        const ReadEnd end = *stream_.End();
        return Stop(end == ReadEnd::Whole && process_->Failed() ? ReadEnd::Cut : end);
    }
    if (Clock::now() >= exitDue_)
        return Stop(ReadEnd::Cut);
    return std::nullopt;
}

ReadEnd DxfReading::Stop(ReadEnd end)
{
    process_.reset();
    drawing_.DropUncounted();
    return end;
}

}  // namespace viewer
