// Small readings of a DXF's bytes that its survey and its reading share.
#pragma once

#include "platform/viewer/dxf/dxf_pairs.h"

#include <string_view>

namespace viewer::dxf {

// How a binary DXF starts, its NUL included; any other DXF is text.
inline constexpr std::string_view kBinaryDxfSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

inline bool IsBinaryDxf(std::string_view bytes)
{
    return bytes.starts_with(kBinaryDxfSentinel);
}

// A value as a number, in the C locale's form; 0 for what is none.
double Number(std::string_view value);

// The pair's lines as they stand in the file.
inline std::string_view Raw(std::string_view bytes, const DxfPair& pair)
{
    return bytes.substr(pair.start, pair.end - pair.start);
}

}  // namespace viewer::dxf
