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

// The floating form of these files: the longest leading decimal number (sign,
// digits with '.', exponent) after white space, 0 without one. Narrower than
// atof, which would also take hexadecimal, "inf" and "nan".
double ParseFloating(std::string_view text)
{
    std::size_t i = 0;
    const auto at = [&](auto test) { return i < text.size() && test(text[i]); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isSign = [](char c) { return c == '+' || c == '-'; };
    const auto digits = [&] {
        const std::size_t from = i;
        while (at(isDigit))
            ++i;
        return i > from;
    };

    while (at([](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        ++i;
    if (at(isSign))
        ++i;
    bool mantissa = digits();
    if (at([](char c) { return c == '.'; })) {
        ++i;
        mantissa = digits() || mantissa;
    }
    if (!mantissa)
        return 0;
    const std::size_t end = i;
    if (at([](char c) { return c == 'e' || c == 'E'; })) {
        ++i;
        if (at(isSign))
            ++i;
        if (!digits())
            i = end;
    }
    return ParseDecimal(text.substr(0, i));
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
