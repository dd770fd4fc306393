// Linked into every module: the version handshake that the host asks for
// before it sends a module any message.
#include "platform/acad/rx_registry.h"

extern "C" int acrxGetApiVersion()
{
    return kAcrxApiVersion;
}
