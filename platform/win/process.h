// Starting programs and the clock.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Starts the program at a Windows path without waiting, with argv0 as its
// whole command line. False when it could not be started.
bool SpawnNoWait(std::string_view program, std::string_view argv0);

// Starts a program through the shell without waiting, with one argument. The
// only program the shell knows here is the browser "IExplore.exe", which is
// the desktop's own: xdg-open, found on the PATH, opens the address. Returns
// ERROR_SUCCESS or the platform's error code (system_error.h).
long ShellExecute(std::string_view file, std::string_view parameters);

// strftime of the local time now.
std::string FormatLocalTime(const char* format);

}  // namespace win
