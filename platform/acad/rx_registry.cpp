/*
 * Gives modules the one registry entry they reach, the dynamic linker. Its calls set flags on the
 * module record passed in as the packet.
 */
#include "platform/acad/rx_registry.h"

#include "platform/acad/host_state.h"

#include <string_view>

namespace {

// The packet is the module's record in the host.
class DynamicLinker : public AcRxDynamicLinker {
public:
    bool unlockApplication(void* appId) const override
    {
        if (!appId)
            return false;
        // The packet is the Module* that SendMessage hands over with each message. Unlocking only
        // sets the flag that UnloadModule checks.
        static_cast<acad::Module*>(appId)->unloadable = true;
        return true;
    }
    bool registerAppMDIAware(void* appId) const override
    {
        if (!appId)
            return false;
        static_cast<acad::Module*>(appId)->mdiAware = true;
        return true;
    }
};

class SystemRegistry : public AcRxDictionary {
public:
    AcRxObject* at(const wchar_t* key) const override
    {
        // Any other key, or a null one, gives no entry.
        return key && std::wstring_view(key) == L"DynamicLinker" ? &linker_ : nullptr;
    }

private:
    mutable DynamicLinker linker_;
};

}  // namespace

AcRxDictionary* acrxSysRegistry()
{
    static SystemRegistry registry;
    return &registry;
}
