// What sets the 64-bit installer apart: the registry's 64-bit view, read
// only, without limits on the listing; the product folder read from the
// installation key, written as the LISP folder (C:\Parcelio gives C:/Parcelio/)
// into the loader block and into the path file parceliopath.ini, both in the
// Windows code page, in which AutoCAD reads them.
#pragma once

#include "installers/shared/acad_products.h"
#include "installers/shared/loader_block.h"

#include <string>
#include <string_view>

namespace chiavor {

extern const installers::DiscoveryRules kDiscovery;

// Writes the path file into the product folder, then the loader block into
// the start-up file of the AutoCAD product at acadLocation. Returns what the
// user is told, empty when both were written. Nothing at all is written when
// the product folder is missing from the registry, beyond the fixed sizes,
// not fit for an AutoLISP string or for the code page, or when it or the
// product's location does not start with a drive.
std::string Install(std::string_view acadLocation);

}  // namespace chiavor
