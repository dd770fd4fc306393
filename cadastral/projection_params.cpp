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

TerranoFault ReadLines(std::string_view path, std::span<std::string> lines)
{
    win::TextFile in;
    if (!in.Open(path, win::TextFile::Mode::Read))
        return TerranoFault::CannotOpen;
    for (std::string& line : lines) {
        if (!in.ReadLine(line, kTerranoLineChars))
            return TerranoFault::Short;
    }
    return TerranoFault::None;
}

int ParseInt(std::string_view text)
{
    const std::int64_t value = ParseInteger(text);
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

std::string TerranoFileResult::Message() const
{
    const std::string file(path);
    switch (fault) {
    case TerranoFault::CannotOpen:
        return "\nImpossibile aprire il file " + file + " !!!";
    case TerranoFault::Short:
        return "\nFile " + file + " incompleto !!!";
    case TerranoFault::None:
        break;
    }
    return {};
}

TerranoFileResult ReadProjectionParams(ProjectionParams& params)
{
    std::array<std::string, 10> lines;
    const TerranoFileResult result{ReadLines(kTerranoDatPath, lines), kTerranoDatPath};
    if (!result.Ok())
        return result;

    params.latDegrees = ParseFloating(lines[1]);
    params.latMinutes = ParseInt(lines[2]);
    params.latSeconds = ParseFloating(lines[3]);
    params.lonDegrees = ParseFloating(lines[4]);
    params.lonMinutes = ParseInt(lines[5]);
    params.lonSeconds = ParseFloating(lines[6]);
    params.methodFlag = ParseInt(lines[7]);
    params.zoneCode = ParseInt(lines[8]);
    params.datumCode = ParseInt(lines[9]);
    return result;
}

TerranoFileResult ReadFalseOrigin(FalseOrigin& origin)
{
    std::array<std::string, 2> lines;
    const TerranoFileResult result{ReadLines(kFalseOriginPath, lines), kFalseOriginPath};
    if (result.Ok()) {
        origin.x = ParseFloating(lines[0]);
        origin.y = ParseFloating(lines[1]);
    }
    return result;
}

}  // namespace cxf
