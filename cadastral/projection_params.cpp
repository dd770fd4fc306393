/*
 * Reads Terrano's two data files into ProjectionParams and FalseOrigin. The path-taking readers
 * open the file through ReadFile and pass it to the stream readers. These read a fixed number of
 * line pieces with ReadLines and parse only once all of them are there, so a short file leaves the
 * output unchanged. Message turns a fault into message-box text naming the file.
 */
#include "cadastral/projection_params.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "cadastral/values.h"
#include "platform/win/text_file.h"

namespace cxf {
namespace {

// Terrano writes short lines; a longer one is read in several pieces.
constexpr std::size_t kTerranoLineChars = 31;

// Stops at the first missing piece; the pieces read before it are dropped with the caller's local
// array.
TerranoFault ReadLines(win::TextFile& in, std::span<std::string> lines)
{
    for (std::string& line : lines) {
        if (!in.ReadLine(line, kTerranoLineChars))
            return TerranoFault::Short;
    }
    return TerranoFault::None;
}

int ParseInt(std::string_view text)
{
    // Clamped rather than narrowed, so a line reading 3000000000 becomes 2147483647.
    const std::int64_t value = ParseInteger(text);
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Opens the file at path and reads it with read.
template <typename Value>
TerranoFileResult ReadFile(std::string_view path, Value& value, TerranoFault (*read)(win::TextFile&, Value&))
{
    win::TextFile in;
    if (!in.Open(path, win::TextFile::Mode::Read))
        return {TerranoFault::CannotOpen, path};
    // The result keeps the path view as given, here one of the header's constants.
    return {read(in, value), path};
}

}  // namespace

std::string TerranoFileResult::Message() const
{
    // Copied so the view can be joined to string literals with +.
    const std::string file(path);
    switch (fault) {
    case TerranoFault::CannotOpen:
        return "\nImpossibile aprire il file " + file + " !!!";
    case TerranoFault::Short:
        return "\nFile " + file + " incompleto !!!";
    case TerranoFault::None:
        break;
    }
    // No fault yields an empty message.
    return {};
}

TerranoFault ReadProjectionParams(win::TextFile& in, ProjectionParams& params)
{
    // Ten pieces are read, but lines[0], the title line, is never parsed.
    std::array<std::string, 10> lines;
    const TerranoFault fault = ReadLines(in, lines);
    if (fault != TerranoFault::None)
        return fault;

    params.latDegrees = ParseFloating(lines[1]);
    params.latMinutes = ParseInt(lines[2]);
    params.latSeconds = ParseFloating(lines[3]);
    params.lonDegrees = ParseFloating(lines[4]);
    params.lonMinutes = ParseInt(lines[5]);
    params.lonSeconds = ParseFloating(lines[6]);
    // Integer fields take only the whole part: a line "30.5" gives 30.
    params.methodFlag = ParseInt(lines[7]);
    params.zoneCode = ParseInt(lines[8]);
    params.datumCode = ParseInt(lines[9]);
    return fault;
}

TerranoFault ReadFalseOrigin(win::TextFile& in, FalseOrigin& origin)
{
    std::array<std::string, 2> lines;
    const TerranoFault fault = ReadLines(in, lines);
    // The writes happen only once every line was read, so on Short the origin keeps its values.
    if (fault == TerranoFault::None) {
        origin.x = ParseFloating(lines[0]);
        origin.y = ParseFloating(lines[1]);
    }
    return fault;
}

TerranoFileResult ReadProjectionParams(ProjectionParams& params)
{
    // The explicit Value selects, among the ReadProjectionParams overloads, the one taking an open
    // TextFile.
    return ReadFile<ProjectionParams>(kTerranoDatPath, params, ReadProjectionParams);
}

TerranoFileResult ReadFalseOrigin(FalseOrigin& origin)
{
    return ReadFile<FalseOrigin>(kFalseOriginPath, origin, ReadFalseOrigin);
}

}  // namespace cxf
