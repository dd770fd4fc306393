// What sets the 64-bit installer apart: the registry's 64-bit view, read
// only, without limits on the listing; the product folder read from the
// installation key, written as the LISP folder into the loader block and into
// the path file parceliopath.ini.
#pragma once

#include "installers/shared/acad_products.h"
#include "installers/shared/loader_block.h"

#include <string>
#include <string_view>

namespace chiavor {

extern const installers::DiscoveryRules kDiscovery;

// The product folder with '/' for every '\' and one '/' appended.
std::string LispFolder(std::string_view productFolder);

// The loader block that sets cxfpath to the LISP folder.
installers::LoaderBlock Block(std::string_view lispFolder);

// Writes the path file into the product folder, then the loader block into
// the start-up file of the AutoCAD product at acadLocation. Returns what the
// user is told, empty when both were written. Nothing at all is written when
// the product folder is missing from the registry, beyond the fixed sizes, or
// not fit for an AutoLISP string.
std::string Install(std::string_view acadLocation);

}  // namespace chiavor
