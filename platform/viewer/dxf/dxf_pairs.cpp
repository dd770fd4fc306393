/*
 * Cuts the bytes into lines at each LF and reads them two at a time, a group code and then its
 * value, recording each pair's byte offsets so that its lines can later be copied out unchanged.
 */
#include "platform/viewer/dxf/dxf_pairs.h"

#include "cadastral/values.h"

#include <charconv>

namespace viewer::dxf {

DxfPairs::DxfPairs(std::string_view bytes) : bytes_(bytes), at_(bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0)
{
}

bool DxfPairs::Line(std::string_view& line)
{
    if (at_ >= bytes_.size())
        return false;
    const std::size_t end = bytes_.find('\n', at_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    line = bytes_.substr(at_, stop - at_);
    // After a last line with no LF the cursor rests at the end of the bytes, so AtEnd turns true
    // and the next call fails.
    at_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    return true;
}

bool DxfPairs::Next(DxfPair& pair)
{
    pair.start = at_;
    std::string_view code, value;
    if (!Line(code) || !Line(value))
        return false;
    code = cxf::Trimmed(code);
    const auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), pair.code);
    // A code line that trims to nothing, or a code with text after its digits such as "10x", ends
    // the reading as if the file ended there.
    if (code.empty() || ec != std::errc() || ptr != code.data() + code.size())
        return false;
    pair.value = cxf::Trimmed(value);
    pair.end = at_;
    return true;
}

}  // namespace viewer::dxf
