// Brisolt from start to exit, its output streams given.
#pragma once

#include <ostream>

namespace brisolt {

inline constexpr int kExitDone = 0;
inline constexpr int kExitNoApplicationSupport = 1;
inline constexpr int kExitFailed = 2;   // something could not be read or written: told on `errors`

// Converts every waiting sheet into the one set; returns the exit code.
int RunConsole(std::ostream& out, std::ostream& errors);

}  // namespace brisolt
