// Where the programs that the control starts are found: beside the module
// that loaded the control (a plug-in whose dialog holds it), then beside the
// module that holds the control's code (the program itself), as a control's
// files lie together. Never a folder compiled in.
#pragma once

#include <string>

namespace viewer {

// The file of the module now at work through the program's dialogs when it
// is one the program loaded (a plug-in); empty for the program's own work.
using LoadingModule = std::string (*)();
// A program that loads modules tells which one is at work.
void SetLoadingModule(LoadingModule loading);

// The program's path when it is there and may be run; empty when not.
std::string ProgramBeside(const std::string& name);

}  // namespace viewer
