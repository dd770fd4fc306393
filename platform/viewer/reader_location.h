// Where the programs that the control starts are found: beside the module
// that holds the control (the plug-in's shared library, or the program
// itself), as the programs are laid out together. Never a folder compiled in.
#pragma once

#include <string>

namespace viewer {

// The program's path when it is there and may be run; empty when not.
std::string ProgramBeside(const std::string& name);

}  // namespace viewer
