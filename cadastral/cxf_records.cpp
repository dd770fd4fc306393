/*
 * Subtracts each island size from a bordo's vertex total, saturating at the int64 limits instead
 * of overflowing.
 */
#include "cadastral/cxf_records.h"

#include <limits>

namespace cxf {

std::int64_t OuterRingSize(const CxfBordo& bordo)
{
    using Limits = std::numeric_limits<std::int64_t>;
    std::int64_t outer = bordo.vertexTotal;
    for (const std::int64_t size : bordo.islandSizes) {
        // A positive size can only overflow downward, so the result becomes min; a negative one
        // overflows upward, giving max.
        if (__builtin_sub_overflow(outer, size, &outer))
            outer = size > 0 ? Limits::min() : Limits::max();
    }
    return outer;
}

}  // namespace cxf
