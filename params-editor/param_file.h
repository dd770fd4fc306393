// The conversion parameters file that the DXF conversion reads: two lines,
// the text-only flag and the attributes flag, exactly one of them "1".
#pragma once

#include <string>
#include <string_view>

#include "platform/win/small_file.h"

namespace tarandel {

inline constexpr std::string_view kParamPath = "C:\\Parcelio\\Param.txt";

// The dialog's mode: area labels as attribute blocks, or as plain text.
inline constexpr int kAttributi = 1;
inline constexpr int kSoloTesto = 0;

// The file's text (line ends as '\n') for a mode.
std::string ParamText(int mode);

// Replaces the file whole; on a failure the previous file, if any, stays as
// it was, unless it had to be written in place and even its earlier bytes
// could not be written back.
win::SmallFileFate SaveParams(int mode);

}  // namespace tarandel
