// How a module names its own resources: it exports this text, the Qt resource
// folder that its build embedded them under (":/name/"). The host reads it
// from the loaded file to make the module's instance handle, so that the
// module finds its dialogs whatever its file is called.
#pragma once

extern "C" const char parcelioResourceFolder[];

inline constexpr const char* kResourceFolderExport = "parcelioResourceFolder";
