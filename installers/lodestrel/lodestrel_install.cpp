#include "installers/lodestrel/lodestrel_install.h"

namespace lodestrel {

// The start-up file's path (AcadLocation + "\support\acaddoc.lsp") fits 127
// characters, so the location fits 107.
const installers::DiscoveryRules kDiscovery{
    "SOFTWARE\\AUTODESK\\AUTOCAD", win::RegistryView::Bits32, win::RegistryAccess::All, false,
    installers::NameLimits{.release = 63, .product = 127, .productKeyPath = 127, .productName = 127, .location = 107}};

installers::LoaderBlock Block()
{
    // AutoLISP reads each doubled backslash as one.
    constexpr const char* kSetq = "(setq cxfpath \"c:\\\\Parcelio\\\\\")";
    constexpr const char* kLoad = "(load (strcat cxfpath \"Avviello.vlx\"))";
    return {installers::LoaderBlockLines(";CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI PARCELIO 2000**",
                                         kSetq, kLoad),
            installers::LoaderBlockLines(";CX **PROCEDURA DI CARICAMENTO AUTOMATICO DEL MENU DI Parcelio 2000**",
                                         kSetq, kLoad)};
}

}  // namespace lodestrel
