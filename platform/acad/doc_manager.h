// The host's document manager, as far as a module reaches it: switching the
// class library's current resource handle to the module's around its dialogs.
#pragma once

#include "platform/mfc/extension_module.h"

class AcApDocManager {
public:
    virtual ~AcApDocManager() = default;
    // Makes the handle current and keeps the one it replaces; pops nest.
    virtual void pushResourceHandle(HINSTANCE hNewResourceHandle) = 0;
    // Puts back the handle the last push replaced.
    virtual void popResourceHandle() = 0;
};

AcApDocManager* acDocManagerPtr();
