// The dynamic linker's loading and unloading of modules. A module is a shared
// library exporting acrxEntryPoint and acrxGetApiVersion, and optionally its
// library entry DllMain, which is called with its instance handle: the Qt
// resource folder that the file itself names (module_resource_folder.h),
// whatever the file is called.
#pragma once

#include <string>
#include <string_view>

namespace acad {

// Library entry, message 1, then message 3 for every open drawing. False, with
// the reason, for a module that cannot be loaded or is loaded already.
bool LoadModule(const std::string& path, std::string& error);

// NAME is the file name, with or without its folder and its extension. Only a module that
// declared itself unloadable: message 4 for every open drawing, message 2,
// library exit.
bool UnloadModule(std::string_view name, std::string& error);

// The file of the module being messaged, as it was loaded; empty when none is.
std::string MessagedModuleFile();

// The end of a session: every module, whether it declared itself unloadable or not.
void UnloadEveryModule();

}  // namespace acad
