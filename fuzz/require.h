// A broken expectation of a fuzz target: libFuzzer keeps the input that
// aborts as a reproducer.
#pragma once

#include <cstdlib>

namespace fuzz {

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzz
