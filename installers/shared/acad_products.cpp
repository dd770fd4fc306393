/*
 * Walks the registry's AutoCAD key two levels deep, releases then products, and collects each
 * product's ProductName and AcadLocation. A Lister holds the rules and the Discovery it fills. Run
 * opens the base key and runs ForEachSubkey over the releases, Release runs it over each release's
 * products, and Product reads the values. An open or enumeration error climbs out only through
 * Unreadable and Run, which turn it into success unless the rules stop on unreadable keys.
 */
#include "installers/shared/acad_products.h"

#include "installers/shared/characters.h"
#include "platform/win/system_error.h"

namespace installers {
namespace {

using win::RegistryAccess;
using win::RegistryKey;

// Calls visit(name) for each subkey in order until it returns an error;
// gives that error, or the enumeration's own failure, or 0 at the end.
template <typename Visit>
long ForEachSubkey(const RegistryKey& key, Visit visit)
{
    for (std::size_t index = 0;; ++index) {
        std::string name;
        if (long error = key.EnumKey(index, name))
            return error == win::ERROR_NO_MORE_ITEMS ? win::ERROR_SUCCESS : error;
        if (long error = visit(name))
            return error;
    }
}

// Compared in characters, so a two-byte UTF-8 letter counts once.
bool Within(const std::string& text, std::size_t limit)
{
    return CharacterCount(text) <= limit;
}

class Lister {
public:
    explicit Lister(const DiscoveryRules& rules) : rules_(rules) {}

    Discovery Run()
    {
        RegistryKey base;
        long error = base.Open(rules_.baseKey, rules_.view, rules_.baseAccess);
        if (!error)
            error = ForEachSubkey(base, [&](const std::string& release) { return Release(base, release); });
        else if (error == win::ERROR_FILE_NOT_FOUND)
            error = win::ERROR_SUCCESS;
        found_.error = rules_.stopOnUnreadableKey ? error : win::ERROR_SUCCESS;
        return std::move(found_);
    }

private:
    // An unreadable key's error, when it ends the listing.
    long Unreadable(long error) const { return rules_.stopOnUnreadableKey ? error : win::ERROR_SUCCESS; }

    long Release(const RegistryKey& base, const std::string& release)
    {
        // Limits are checked before opening, so an over-long release is skipped and its products
        // are never read.
        if (rules_.limits && !Within(release, rules_.limits->release))
            return win::ERROR_SUCCESS;
        RegistryKey key;
        if (long error = key.Open(base, release, RegistryAccess::Read))
            return Unreadable(error);
        return Unreadable(ForEachSubkey(key, [&](const std::string& product) { return Product(key, release, product); }));
    }

    long Product(const RegistryKey& releaseKey, const std::string& release, const std::string& product)
    {
        if (rules_.limits) {
            // With the 25-character base SOFTWARE\AUTODESK\AUTOCAD and release R1, a 98-character
            // product gives 25+1+2+1+98 = 127, which is within 127; a 99-character product gives
            // 128 and is skipped.
            const std::string keyPath = std::string(rules_.baseKey) + '\\' + release + '\\' + product;
            if (!Within(product, rules_.limits->product) || !Within(keyPath, rules_.limits->productKeyPath))
                return win::ERROR_SUCCESS;
        }
        RegistryKey key;
        if (long error = key.Open(releaseKey, product, RegistryAccess::Read))
            return Unreadable(error);
        AcadProduct found;
        // A missing value or one that is not a string makes the query fail, and the product is
        // skipped even when the rules stop on errors.
        if (key.QueryStringValue("ProductName", found.name) || key.QueryStringValue("AcadLocation", found.location))
            return win::ERROR_SUCCESS;
        if (rules_.limits &&
            (!Within(found.name, rules_.limits->productName) || !Within(found.location, rules_.limits->location)))
            return win::ERROR_SUCCESS;
        found_.products.push_back(std::move(found));
        return win::ERROR_SUCCESS;
    }

    const DiscoveryRules& rules_;
    Discovery found_;
};

}  // namespace

Discovery DiscoverAcadProducts(const DiscoveryRules& rules)
{
    return Lister(rules).Run();
}

}  // namespace installers
