// What sets the 32-bit installer apart: the registry's 32-bit view with full
// access, its fixed sizes, and a loader block for the fixed product folder.
#pragma once

#include "installers/shared/acad_products.h"
#include "installers/shared/loader_block.h"

namespace lodestrel {

extern const installers::DiscoveryRules kDiscovery;

// The loader block with c:\Parcelio\ as cxfpath.
installers::LoaderBlock Block();

}  // namespace lodestrel
