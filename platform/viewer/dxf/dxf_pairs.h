// The group-code pairs of a text DXF, read straight from its bytes, each with
// where it lies in them. CR LF or LF, and a UTF-8 byte-order mark before
// the first pair, as GDAL takes them.
#pragma once

#include <cstddef>
#include <string_view>

namespace viewer::dxf {

struct DxfPair {
    int code = 0;
    std::string_view value;   // less its line end and the blanks around it
    std::size_t start = 0;    // where the code's line starts
    std::size_t end = 0;      // past the value's line end
};

class DxfPairs {
public:
    explicit DxfPairs(std::string_view bytes);

    // The next pair; false at the end, or at a line that is no group code.
    bool Next(DxfPair& pair);
    // Whether every line has been read.
    bool AtEnd() const { return at_ >= bytes_.size(); }

private:
    bool Line(std::string_view& line);

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// How a text DXF may start: its byte-order mark, which the pairs pass over.
inline constexpr std::string_view kUtf8Mark("\xEF\xBB\xBF");

}  // namespace viewer::dxf
