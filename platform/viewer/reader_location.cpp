/*
 * Finds a helper program beside the plug-in module now at work, when the host has registered one
 * through SetLoadingModule, else beside the module holding this code.
 */
#include "platform/viewer/reader_location.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <filesystem>

namespace viewer {
namespace {

LoadingModule theLoadingModule = nullptr;

// The file of the module this code was linked into.
std::filesystem::path ThisModule()
{
    Dl_info info;
    link_map* module = nullptr;
    // RTLD_DL_LINKMAP fills module with the loader's entry for the object holding ThisModule's
    // address.
    const bool found = dladdr1(reinterpret_cast<void*>(&ThisModule), &info, reinterpret_cast<void**>(&module),
                               RTLD_DL_LINKMAP) != 0;
    std::error_code error;
    // The program itself has no name in the loader's list.
    if (!found || !module || !module->l_name || !*module->l_name)
        return std::filesystem::read_symlink("/proc/self/exe", error);
    // On failure the error overload gives an empty path, which ProgramBeside skips.
    return std::filesystem::canonical(module->l_name, error);
}

std::filesystem::path Loading()
{
    std::error_code error;
    // No module is at work when no callback was set or it gives an empty name.
    const std::string file = theLoadingModule ? theLoadingModule() : std::string();
    return file.empty() ? std::filesystem::path() : std::filesystem::canonical(file, error);
}

}  // namespace

void SetLoadingModule(LoadingModule loading)
{
    theLoadingModule = loading;
}

std::string ProgramBeside(const std::string& name)
{
    for (const std::filesystem::path& module : {Loading(), ThisModule()}) {
        if (module.empty())
            continue;
        const std::filesystem::path program = module.parent_path() / name;
        if (access(program.c_str(), X_OK) == 0)
            return program.string();
    }
    return {};
}

}  // namespace viewer
