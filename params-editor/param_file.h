// The conversion parameters file that the DXF conversion reads: two lines,
// the text-only flag and the attributes flag, exactly one of them "1".
#pragma once

#include <string>
#include <string_view>

namespace tarandel {

inline constexpr std::string_view kParamPath = "C:\\Parcelio\\Param.txt";

// The dialog's mode: area labels as attribute blocks, or as plain text.
inline constexpr int kAttributi = 1;
inline constexpr int kSoloTesto = 0;

enum class SaveResult { Saved, NotOpened, NotWritten };

// The file's text (line ends as '\n') for a mode.
std::string ParamText(int mode);

// Replaces the file whole; on any failure the previous file, if any, stays as it was.
SaveResult SaveParams(int mode);

}  // namespace tarandel
