// The transforms refuse only a zone or datum set other than 0 and 1, which
// ProjectionParams never derives: a refusal is a fault of this program, and
// must not pass unconverted coordinates off as converted ones.
#pragma once

#include <stdexcept>
#include <string>

namespace quarvex {

inline void RequireConverted(int result, const char* transform)
{
    if (result != 1)
        throw std::logic_error(std::string(transform) + " refused a zone or datum set derived from terrano.dat");
}

}  // namespace quarvex
