// What every program of the suite does first.
#pragma once

namespace win {

// A file-size limit (ulimit -f) makes a write fail, as a full disk does,
// and the program tells it like any failed write, instead of being killed
// with its output half-written.
void StartProgram();

}  // namespace win
