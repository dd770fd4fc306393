// Starting programs and the clock.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Starts the program at a Windows path without waiting, with argv0 as its
// whole command line. False when it could not be started.
bool SpawnNoWait(std::string_view program, std::string_view argv0);

// strftime of the local time now.
std::string FormatLocalTime(const char* format);

}  // namespace win
