/*
 * Holds the single host state and the helpers that set, around a module's entry point, which
 * module is messaged and which drawing is active.
 */
#include "platform/acad/host_state.h"

namespace acad {

std::string FileNameOf(std::string_view path)
{
    // With no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole text is the name:
    // "a/b.so" gives "b.so", and "b.so" stays as it is.
    return std::string(path.substr(path.find_last_of('/') + 1));
}

std::string Module::FileName() const
{
    return FileNameOf(path);
}

Host& TheHost()
{
    static Host host;
    return host;
}

std::wstring LispKey(std::wstring_view name)
{
    std::wstring key(name);
    for (wchar_t& c : key)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return key;
}

void SendMessage(Module& module, AcRx::AppMsgCode message)
{
    Host& host = TheHost();
    // The outer messaged module is restored afterwards, so a message sent from inside another
    // module's handler hands the outer one back.
    Module* outer = host.messaged;
    host.messaged = &module;
    module.entry(message, &module);
    host.messaged = outer;
}

void SendToEveryDocument(Module& module, AcRx::AppMsgCode message)
{
    Host& host = TheHost();
    Document* active = host.active;
    for (const auto& document : host.documents) {
        host.active = document.get();
        SendMessage(module, message);
    }
    host.active = active;
}

}  // namespace acad
