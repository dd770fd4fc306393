// A drawing as bytes on a pipe, so that the DXF reader can run in a process of
// its own: one tagged record for each call of the sink, then the end record.
// Numbers are in the machine's own form, both ends being the same machine.
#pragma once

#include "platform/viewer/stream/drawing_sink.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace viewer {

// Writes every call as a record to a stream (the reader's standard output),
// which it flushes at the first element and then every 50 ms at an element's
// end: when GDAL stays on one feature, what came before it has gone out, to
// be shown when the reading is stopped.
class StreamWriter final : public DrawingSink {
public:
    explicit StreamWriter(std::FILE* out) : out_(out) {}

    void StartPath(Colour colour, PathKind kind) override;
    void AddVertex(double x, double y) override;
    void EndPath() override;
    void AddLabel(double x, double y, double height, double angle, std::string_view text, Colour colour,
                  Anchor anchor) override;
    void AddMarker(double x, double y, MarkerShape shape, Colour colour) override;
    void CountElement() override;
    // The last record; false when the stream could not take everything.
    bool End(ReadEnd end);

private:
    template <typename... Values>
    void Put(char tag, const Values&... values);

    std::FILE* out_;
    std::optional<std::chrono::steady_clock::time_point> flushed_;
};

// Takes the bytes as they come, in pieces of any size, and makes the calls
// the records stand for.
class StreamReader {
public:
    explicit StreamReader(DrawingSink& sink) : sink_(sink) {}

    // False once the bytes are not records of this form.
    bool Feed(std::string_view bytes);
    // The end record's, once it came.
    std::optional<ReadEnd> End() const { return end_; }

private:
    // The size of the first record in bytes, 0 while it is not whole yet.
    std::size_t RecordSize(std::string_view bytes) const;
    bool Take(std::string_view record);

    DrawingSink& sink_;
    std::string pending_;   // a record's start that came without its rest
    std::optional<ReadEnd> end_;
    bool broken_ = false;
};

}  // namespace viewer
