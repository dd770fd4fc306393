/*
 * Binds the shared discovery and loader-block code to Lodestrel. kDiscovery fixes the registry
 * rules, and Block builds the two forms that point AutoLISP at c:\Parcelio\. Install checks the
 * registry folder, builds the start-up path and turns the block's outcome into the message shown.
 */
#include "installers/lodestrel/lodestrel_install.h"

#include "installers/shared/registry_folder.h"

namespace lodestrel {

// The start-up file's path (AcadLocation + "\support\acaddoc.lsp") fits 127
// characters, so the location fits 107.
const installers::DiscoveryRules kDiscovery{
    "SOFTWARE\\AUTODESK\\AUTOCAD", win::RegistryView::Bits32, win::RegistryAccess::All, false,
    installers::NameLimits{.release = 63, .product = 127, .productKeyPath = 127, .productName = 127, .location = 107}};

namespace {

// The append form's header is in upper case and the create form's in mixed case; both start with
// ;CX, which the marker test finds.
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

}  // namespace

std::string Install(std::string_view acadLocation)
{
    // A location without a drive stops here, before any path is built from it.
    if (std::string fault = installers::RegistryFolderFault("AcadLocation", acadLocation); !fault.empty())
        return fault;
    const std::string startupFile = std::string(acadLocation) + "\\support\\acaddoc.lsp";
    return installers::OutcomeMessage(installers::AddLoaderBlock(startupFile, Block()), startupFile);
}

}  // namespace lodestrel
