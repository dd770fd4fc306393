/*
 * Keeps one process-wide record of the program's own module, the current resource handle and the
 * CDynLinkLibrary chain. Each CDynLinkLibrary puts itself at the front of the chain when made and
 * takes itself out when destroyed. AfxTermExtensionModule deletes the libraries of one module, or
 * all of them. FindDialogTemplate asks the current resource handle first, then each chained
 * library's resource handle in chain order, and returns the first template with the id.
 */
#include "platform/mfc/extension_module.h"

#include "platform/mfc/resources.h"

#include <algorithm>
#include <vector>

namespace mfc {
namespace {

struct Modules {
    ModuleInstance program{":/parcelio/"};
    // The current handle starts at the program's module, so until AfxSetResourceHandle is called
    // the search begins with the program's own resources.
    HINSTANCE current = &program;
    std::vector<CDynLinkLibrary*> chain;   // newest first
};

Modules& TheModules()
{
    static Modules modules;
    return modules;
}

const DialogTemplate* TemplateOf(HINSTANCE module, int id)
{
    if (!module)
        return nullptr;
    const auto& dialogs = module->Resources().dialogs;
    auto found = dialogs.find(id);
    return found == dialogs.end() ? nullptr : &found->second;
}

}  // namespace

const ResourceSet& ModuleInstance::Resources() const
{
    // The program's set stays where the program's tests can replace it.
    if (this == &TheModules().program)
        return AppResources();
    // The set is read once and cached in set_. A module with an empty folder gets an empty set
    // without any read.
    if (!set_)
        set_ = folder_.empty() ? ResourceSet{} : LoadResourceSet(folder_);
    return *set_;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    if (const DialogTemplate* found = TemplateOf(AfxGetResourceHandle(), id))
        return found;
    for (const CDynLinkLibrary* library : TheModules().chain)
        if (const DialogTemplate* found = TemplateOf(library->m_hResource, id))
            return found;
    return nullptr;
}

}  // namespace mfc

HINSTANCE AfxGetInstanceHandle()
{
    return &mfc::TheModules().program;
}

HINSTANCE AfxGetResourceHandle()
{
    return mfc::TheModules().current;
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    mfc::TheModules().current = hInstResource;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule)
{
    if (!hModule)
        return FALSE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    if (!state.bInitialized)
        return;
    // The doomed libraries are collected first because each destructor erases its library from
    // chain, which would invalidate the loop's iterators.
    std::vector<CDynLinkLibrary*> doomed;
    for (CDynLinkLibrary* library : mfc::TheModules().chain)
        if (bAll || library->m_hModule == state.hModule)
            doomed.push_back(library);
    for (CDynLinkLibrary* library : doomed)
        delete library;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hModule(state.hModule), m_hResource(state.hResource)
{
    auto& chain = mfc::TheModules().chain;
    // Inserting at the front makes the newest library the first one searched.
    chain.insert(chain.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    auto& chain = mfc::TheModules().chain;
    chain.erase(std::remove(chain.begin(), chain.end(), this), chain.end());
}
