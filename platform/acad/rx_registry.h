// The host's runtime registry, as far as a module reaches it: the system
// registry's "DynamicLinker", which a module tells whether it may be unloaded
// and whether it works with several open drawings. The packet is the one that
// came with the module's load message.
#pragma once

#include <string>

namespace AcRx {
enum AppMsgCode { kNullMsg = 0, kInitAppMsg = 1, kUnloadAppMsg = 2, kLoadDwgMsg = 3, kUnloadDwgMsg = 4,
                  kInvkSubrMsg = 5 };
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

class AcRxObject {
public:
    virtual ~AcRxObject() = default;
};

class AcRxDynamicLinker : public AcRxObject {
public:
    static AcRxDynamicLinker* cast(AcRxObject* object) { return dynamic_cast<AcRxDynamicLinker*>(object); }
    virtual bool unlockApplication(void* appId) const = 0;
    virtual bool registerAppMDIAware(void* appId) const = 0;
};

class AcRxDictionary : public AcRxObject {
public:
    // The entry of that name; null when none.
    virtual AcRxObject* at(const wchar_t* key) const = 0;
};

AcRxDictionary* acrxSysRegistry();

// A module's exports, which the host looks up by name.
extern "C" {
using AcrxEntryPointFunction = AcRx::AppRetCode (*)(AcRx::AppMsgCode msg, void* pkt);
using AcrxGetApiVersionFunction = int (*)();
}
// The interface release that modules are built for; acrxGetApiVersion reports it.
inline constexpr int kAcrxApiVersion = 18;
