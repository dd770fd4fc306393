// A folder read from the registry, checked before anything is written into
// it: it must start with a drive ("C:"). Anything else (an empty value, a
// relative name, a value cut short at a NUL) would be taken from the working
// folder and write into files that have nothing to do with AutoCAD.
#pragma once

#include <string>
#include <string_view>

namespace installers {

// What the user is told, naming the registry value; empty for a sound folder.
std::string RegistryFolderFault(std::string_view valueName, std::string_view folder);

}  // namespace installers
