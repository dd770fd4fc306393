// The AutoCAD products registered under HKEY_LOCAL_MACHINE: one subkey per
// release under the AutoCAD key, one per product under each release, each
// product with the string values ProductName and AcadLocation.
#pragma once

#include "platform/win/registry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace installers {

struct AcadProduct {
    std::string name;       // ProductName: the row the user picks
    std::string location;   // AcadLocation: the product's folder
};

// Fixed sizes of an installer's data model, in characters; a release or
// product beyond them is left out.
struct NameLimits {
    std::size_t release;
    std::size_t product;
    std::size_t productKeyPath;   // base key, '\', release, '\', product
    std::size_t productName;
    std::size_t location;
};

struct DiscoveryRules {
    const char* baseKey;
    win::RegistryView view;
    win::RegistryAccess baseAccess;
    // A key that exists but cannot be opened or read ends the listing with its
    // error; otherwise it is left out without a word.
    bool stopOnUnreadableKey;
    std::optional<NameLimits> limits;
};

struct Discovery {
    std::vector<AcadProduct> products;   // releases, then their products, in the registry's order
    long error = 0;                      // why the listing ended early; those found before stay
};

// Products lacking either value, or holding one that is not text, are left out.
// A missing AutoCAD key gives an empty list without an error.
Discovery DiscoverAcadProducts(const DiscoveryRules& rules);

}  // namespace installers
