// What the console program needs of the platform layer before it can run.
#pragma once

#include <string>

namespace brisolt {

// Starts the program as every program of the suite starts (win::StartProgram).
// The platform layer resolves every Windows path on drive C: of the prefix;
// false, with the missing folder in `missing`, when that drive is not there.
bool InitApplicationSupport(std::string& missing);

}  // namespace brisolt
