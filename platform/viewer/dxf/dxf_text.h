// A DXF text's \U+XXXX escapes, which GDAL leaves as they stand outside
// multiline texts, as the characters they name.
#pragma once

#include <string>
#include <string_view>

namespace viewer::dxf {

// UTF-8 in, UTF-8 out.
std::string Unescaped(std::string_view text);

}  // namespace viewer::dxf
