/*
 * Loads and unloads modules with the dynamic linker and keeps them in the host's list in loading
 * order. Loading checks the version export, makes the instance from the module's resource folder
 * and records the module. Only then does it call the library entry and send the init and
 * per-drawing load messages, so the module is already in the host's list when those run. Unloading
 * takes the same steps backwards and erases the module's functions from every drawing before
 * closing the library.
 */
#include "platform/acad/module_loader.h"

#include "platform/acad/host_state.h"
#include "platform/acad/module_resource_folder.h"
#include "platform/win/name_case.h"

#include <dlfcn.h>

#include <algorithm>

namespace acad {
namespace {

using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, void*);

// A loaded module by its file name, with or without its extension, as the
// host's own command takes it.
std::vector<std::unique_ptr<Module>>::iterator Find(std::string_view name)
{
    auto& modules = TheHost().modules;
    const std::string wanted = FileNameOf(name);
    return std::find_if(modules.begin(), modules.end(), [&](const auto& module) {
        const std::string file = module->FileName();
        // Case is ignored and the text from the last dot may be dropped. "Parcel.so" is found by
        // "parcel.so" or "PARCEL", and any folder in the name is ignored.
        return win::EqualIgnoringCase(file, wanted) || win::EqualIgnoringCase(file.substr(0, file.rfind('.')), wanted);
    });
}

// The folder that the module's file names as its resources; none when it names none.
std::string ResourceFolderOf(void* library)
{
    const auto* folder = static_cast<const char*>(dlsym(library, kResourceFolderExport));
    // dlsym gives the address of the exported array, which is the text itself; an empty folder
    // when the module exports none.
    return folder ? folder : "";
}

void CallLibraryEntry(Module& module, DWORD reason)
{
    if (auto entry = reinterpret_cast<DllMainFunction>(dlsym(module.library, "DllMain")))
        entry(module.instance.get(), reason, nullptr);
}

// Library exit, then the library goes; nothing the module defined outlives it.
void Unload(std::vector<std::unique_ptr<Module>>::iterator found)
{
    Module& module = **found;
    // Messages go in reverse of loading: each drawing's unload, then the application's, then
    // library exit.
    SendToEveryDocument(module, AcRx::kUnloadDwgMsg);
    SendMessage(module, AcRx::kUnloadAppMsg);
    CallLibraryEntry(module, DLL_PROCESS_DETACH);
    // Definitions pointing at the module are erased before its record goes, so no drawing keeps a
    // Definition naming it.
    for (const auto& document : TheHost().documents)
        std::erase_if(document->functions, [&](const auto& entry) { return entry.second.module == &module; });
    // The handle is taken before erase destroys the record and its instance; the library closes
    // only after both are gone.
    void* library = module.library;
    TheHost().modules.erase(found);
    dlclose(library);
}

}  // namespace

bool LoadModule(const std::string& path, std::string& error)
{
    // Duplicates are found by file name, so the same file from another folder counts as loaded.
    if (Find(path) != TheHost().modules.end()) {
        error = "already loaded";
        return false;
    }
    // dlopen searches the library path for a name without a slash, so a bare name gets "./" to be
    // taken from the current folder.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = dlerror();
        return false;
    }
    auto version = reinterpret_cast<AcrxGetApiVersionFunction>(dlsym(library, "acrxGetApiVersion"));
    auto entry = reinterpret_cast<AcrxEntryPointFunction>(dlsym(library, "acrxEntryPoint"));
    // A missing export or another version closes the library before the module is recorded or
    // messaged.
    if (!version || !entry || version() != kAcrxApiVersion) {
        dlclose(library);
        error = "not a module of this release";
        return false;
    }
    auto module = std::make_unique<Module>();
    module->path = path;
    module->library = library;
    module->instance = std::make_unique<mfc::ModuleInstance>(ResourceFolderOf(library));
    module->entry = entry;
    // The module is recorded before its library entry and messages run, so host calls made from
    // them find it.
    Module& loaded = *TheHost().modules.emplace_back(std::move(module));
    CallLibraryEntry(loaded, DLL_PROCESS_ATTACH);
    SendMessage(loaded, AcRx::kInitAppMsg);
    SendToEveryDocument(loaded, AcRx::kLoadDwgMsg);
    return true;
}

bool UnloadModule(std::string_view name, std::string& error)
{
    auto found = Find(name);
    if (found == TheHost().modules.end()) {
        error = "not loaded";
        return false;
    }
    if (!(*found)->unloadable) {
        error = "the module cannot be unloaded";
        return false;
    }
    Unload(found);
    return true;
}

std::string MessagedModuleFile()
{
    const Module* module = TheHost().messaged;
    return module ? module->path : std::string();
}

void UnloadEveryModule()
{
    auto& modules = TheHost().modules;
    // The last loaded goes first, so modules leave in reverse of their loading order, and the
    // unloadable flag is not checked.
    while (!modules.empty())
        Unload(std::prev(modules.end()));
}

}  // namespace acad
