// Modules and their resources. A module's instance handle is also the handle
// of its resources: the Qt resource folder that its build embedded them under.
// A dialog template is looked for under the current resource handle first, then
// in the modules chained by their CDynLinkLibrary objects, newest first.
#pragma once

#include "platform/mfc/dialog_template.h"
#include "platform/mfc/types.h"

#include <optional>
#include <string>

namespace mfc {

class ModuleInstance {
public:
    // folder: ":/name/", holding the module's "resources.rc"; empty for a
    // module without resources.
    explicit ModuleInstance(std::string folder) : folder_(std::move(folder)) {}
    ModuleInstance(const ModuleInstance&) = delete;
    ModuleInstance& operator=(const ModuleInstance&) = delete;

    const std::string& Folder() const { return folder_; }
    // Read on first use; a fault is told once and leaves the set empty.
    const ResourceSet& Resources() const;

private:
    std::string folder_;
    mutable std::optional<ResourceSet> set_;
};

// The template of that id as the search above finds it; null when none has it.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace mfc

using HINSTANCE = const mfc::ModuleInstance*;

// Why a module's library entry (DllMain) is called.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

// The program's own module, whose resources are the program's.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HINSTANCE hModule = nullptr;
    HINSTANCE hResource = nullptr;
};

// Records the module's handles; FALSE for a null handle.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule);
// Deletes the module's CDynLinkLibrary objects (every one with bAll).
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Chains a module's resources into the search. Made with new; it belongs to
// the class library, which deletes it in AfxTermExtensionModule.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HINSTANCE m_hModule;
    HINSTANCE m_hResource;
};
