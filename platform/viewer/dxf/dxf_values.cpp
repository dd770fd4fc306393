/*
 * Reads a DXF number and accepts a leading plus, which from_chars refuses. Text after the number
 * is ignored, so "2.5m" gives 2.5. Unreadable, infinite or NaN values give 0.
 */
#include "platform/viewer/dxf/dxf_values.h"

#include <charconv>
#include <cmath>

namespace viewer::dxf {

double Number(std::string_view value)
{
    if (value.starts_with('+'))
        value.remove_prefix(1);
    double number = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    return ec == std::errc() && std::isfinite(number) ? number : 0;
}

}  // namespace viewer::dxf
