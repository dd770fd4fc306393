// The module's entry points: the library entry, which makes the module an
// extension module of the class library, and the host's messages, which define
// the AutoLISP functions in each drawing and dispatch their calls.
#include "autocad-plugin/lisp_functions.h"
#include "autocad-plugin/module_resources.h"
#include "platform/acad/doc_manager.h"
#include "platform/acad/host_calls.h"
#include "platform/acad/module_resource_folder.h"
#include "platform/acad/rx_registry.h"

extern "C" const char parcelioResourceFolder[] = ESPORVO_RESOURCE_FOLDER;

namespace {

AFX_EXTENSION_MODULE theExtensionModule;
HINSTANCE theResourceHandle = nullptr;

struct LispFunction {
    const wchar_t* name;
    int (*function)();
};

// Indexed by the function code; entry 0 is empty.
const LispFunction kLispFunctions[] = {
    {L"", nullptr},
    {L"cxfparam", ShowExportSettings},
    {L"viscxf", ShowPreview},
    {L"vissup", ShowSupFigures},
};
constexpr int kFunctionCount = static_cast<int>(sizeof kLispFunctions / sizeof kLispFunctions[0]);

void defineLispFunctions()
{
    for (int code = 1; code < kFunctionCount; ++code)
        acedDefun(kLispFunctions[code].name, code);
}

void undefineLispFunctions()
{
    for (int code = 1; code < kFunctionCount; ++code)
        acedUndef(kLispFunctions[code].name, code);
}

// The void result first, so that AutoLISP prints nothing whatever follows.
void dispatchLispFunction()
{
    acedRetVoid();
    const int code = acedGetFunCode();
    if (code < 1 || code >= kFunctionCount)
        return;
    kLispFunctions[code].function();
}

void initApplication(void* pkt)
{
    AcRxDynamicLinker* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(L"DynamicLinker"));
    if (!linker)
        return;
    linker->unlockApplication(pkt);
    linker->registerAppMDIAware(pkt);
}

}  // namespace

ModuleResourceScope::ModuleResourceScope()
{
    acDocManagerPtr()->pushResourceHandle(theResourceHandle);
}

ModuleResourceScope::~ModuleResourceScope()
{
    acDocManagerPtr()->popResourceHandle();
}

extern "C" BOOL DllMain(HINSTANCE hInstance, DWORD dwReason, void*)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!theExtensionModule.bInitialized && AfxInitExtensionModule(theExtensionModule, hInstance)) {
            theResourceHandle = hInstance;
            new CDynLinkLibrary(theExtensionModule);   // the class library's from now on
        }
        InitAcUiDLL();
    } else if (dwReason == DLL_PROCESS_DETACH && theExtensionModule.bInitialized) {
        AfxTermExtensionModule(theExtensionModule);
        theExtensionModule.bInitialized = FALSE;
    }
    return TRUE;
}

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
    case AcRx::kInitAppMsg: initApplication(pkt); break;
    case AcRx::kLoadDwgMsg: defineLispFunctions(); break;
    case AcRx::kUnloadDwgMsg: undefineLispFunctions(); break;
    case AcRx::kInvkSubrMsg: dispatchLispFunction(); break;
    default: break;
    }
    return AcRx::kRetOK;
}
