// What the host keeps: the open drawings, each with its layer and linetype
// tables, its AutoLISP symbols and the functions that modules defined in it;
// the loaded modules; and the call in progress. The host calls act on the
// active drawing and on the module being messaged.
#pragma once

#include "platform/acad/result_values.h"
#include "platform/acad/rx_registry.h"
#include "platform/mfc/extension_module.h"
#include "platform/mfc/wnd.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace acad {

struct Module {
    std::string path;                               // as given to the load
    void* library = nullptr;                        // dlopen's handle
    std::unique_ptr<mfc::ModuleInstance> instance;  // also its resources
    AcrxEntryPointFunction entry = nullptr;
    bool unloadable = false;
    bool mdiAware = false;

    std::string FileName() const;
};

struct Definition {
    Module* module = nullptr;
    int code = 0;
};

struct Document {
    std::wstring dwgName;
    std::vector<std::wstring> layers, linetypes;   // record names in file order
    std::size_t nextLayer = 0, nextLinetype = 0;   // acdbTblNext's places
    std::map<std::wstring, ResbufList> symbols;    // by upper-case name
    std::map<std::wstring, Definition> functions;  // by upper-case name
};

// The call of a module's function now running.
struct Call {
    int code = 0;
    resbuf* args = nullptr;
    bool returnedVoid = false;
};

struct Host {
    std::vector<std::unique_ptr<Document>> documents;   // in opening order
    Document* active = nullptr;
    std::vector<std::unique_ptr<Module>> modules;       // in loading order
    Module* messaged = nullptr;
    Call* call = nullptr;
    HWND mainWindow = nullptr;
};

Host& TheHost();

// The last component of a path.
std::string FileNameOf(std::string_view path);

// AutoLISP names are the same whatever the case of their ASCII letters.
std::wstring LispKey(std::wstring_view name);

// Sends a message to the module with its packet, as the messaged one.
void SendMessage(Module& module, AcRx::AppMsgCode message);
// Sends a message with each open drawing active in turn, then restores the active one.
void SendToEveryDocument(Module& module, AcRx::AppMsgCode message);

}  // namespace acad
