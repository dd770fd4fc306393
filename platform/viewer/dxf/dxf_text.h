// A DXF text as GDAL gives it, made what the drawing means: its \U+XXXX
// escapes, which GDAL leaves as they stand outside multiline texts, as the
// characters they name; and the Windows code page's own characters where
// GDAL read the code page as Latin-1.
#pragma once

#include <string>
#include <string_view>

namespace viewer::dxf {

// UTF-8 in, UTF-8 out.
std::string Unescaped(std::string_view text);

// The control characters 0x80 to 0x9F, which GDAL gives for those bytes of
// a Windows-1252 text read as Latin-1, as the code page's characters.
std::string WithWindowsCharacters(std::string_view text);

}  // namespace viewer::dxf
