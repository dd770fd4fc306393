// What sets the 32-bit installer apart: the registry's 32-bit view with full
// access, its fixed sizes, and a loader block for the fixed product folder
// c:\Parcelio\.
#pragma once

#include "installers/shared/acad_products.h"
#include "installers/shared/loader_block.h"

#include <string>
#include <string_view>

namespace lodestrel {

extern const installers::DiscoveryRules kDiscovery;

// Adds the loader block to the start-up file of the AutoCAD product at
// acadLocation. Returns what the user is told, empty when it was written;
// nothing is written for a location that does not start with a drive.
std::string Install(std::string_view acadLocation);

}  // namespace lodestrel
