/*
 * Tests discovery against a registry file written into the test prefix. Each case writes
 * system.reg and runs DiscoverAcadProducts with one of two rule sets: limiting and skipping on the
 * 32-bit view, or unlimited and stopping on the 64-bit view. It then compares the name-location
 * rows and the error.
 */
#include "installers/shared/acad_products.h"

#include "platform/win/system_error.h"
#include "platform/win/test_prefix.h"

namespace installers {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kHeader = "WINE REGISTRY Version 2\n#arch=win64\n";

const DiscoveryRules kSkipping{"SOFTWARE\\AUTODESK\\AUTOCAD", win::RegistryView::Bits32, win::RegistryAccess::All,
                               false, NameLimits{63, 127, 127, 127, 107}};
const DiscoveryRules kStopping{"Software\\AutoDesk\\AutoCAD", win::RegistryView::Bits64, win::RegistryAccess::Read,
                               true, std::nullopt};

// Writes one key section in .reg syntax; an empty name or location leaves that value out, so a
// product can lack either. Paths and values arrive with their backslashes already doubled for the
// file.
std::string ProductKey(const std::string& path, const std::string& name, const std::string& location)
{
    std::string key = "[" + path + "]\n";
    if (!name.empty())
        key += "\"ProductName\"=\"" + name + "\"\n";
    if (!location.empty())
        key += "\"AcadLocation\"=\"" + location + "\"\n";
    return key;
}

class AcadProductsTest : public win::testing::TestPrefix {
protected:
    Rows List(const std::string& keys, const DiscoveryRules& rules, long expectedError = 0) const
    {
        std::ofstream((prefix_ / "system.reg").string(), std::ios::binary) << kHeader << keys;
        Discovery found = DiscoverAcadProducts(rules);
        EXPECT_EQ(found.error, expectedError);
        Rows rows;
        for (const AcadProduct& product : found.products)
            rows.emplace_back(product.name, product.location);
        return rows;
    }
};

TEST_F(AcadProductsTest, ListsReleasesThenProductsInRegistryOrder)
{
    const std::string keys =
        ProductKey("Software\\\\Autodesk\\\\AutoCAD\\\\R18.0\\\\A", "Nuovo", "C:\\\\Acad18") +
        ProductKey("Software\\\\Autodesk\\\\AutoCAD\\\\R17.2\\\\B", "Vecchio", "C:\\\\Acad17") +
        ProductKey("Software\\\\Autodesk\\\\AutoCAD\\\\R18.0\\\\C", "Nuovo", "C:\\\\Acad18b") +
        ProductKey("Software\\\\Wow6432Node\\\\Autodesk\\\\AutoCAD\\\\R16\\\\D", "Trentadue", "C:\\\\Acad16");
    // The 64-bit view lists R18.0's two products before R17.2's, following the order of the file
    // rather than sorting; the 32-bit view sees only the Wow6432Node key R16.
    EXPECT_EQ(List(keys, kStopping),
              (Rows{{"Nuovo", "C:\\Acad18"}, {"Nuovo", "C:\\Acad18b"}, {"Vecchio", "C:\\Acad17"}}));
    EXPECT_EQ(List(keys, kSkipping), (Rows{{"Trentadue", "C:\\Acad16"}}));
}

TEST_F(AcadProductsTest, LeavesOutProductsLackingAValueOrBeyondTheLimits)
{
    const std::string base = "Software\\\\Wow6432Node\\\\Autodesk\\\\AutoCAD\\\\";
    const std::string longLocation = "C:\\\\" + std::string(105, 'L');   // 108 characters
    const std::string keys =
        ProductKey(base + "R1\\\\NoName", "", "C:\\\\A") + ProductKey(base + "R1\\\\NoLocation", "Senza", "") +
        "[" + base + "R1\\\\Typed]\n\"ProductName\"=dword:00000001\n\"AcadLocation\"=\"C:\\\\T\"\n" +
        ProductKey(base + "R1\\\\Long", "Lunga", longLocation) +
        ProductKey(base + "R1\\\\Fits", "Giusta", "C:\\\\" + std::string(104, 'F')) +
        ProductKey(base + std::string(64, 'r') + "\\\\P", "Release lunga", "C:\\\\R") +
        ProductKey(base + "R1\\\\" + std::string(99, 'p'), "Chiave lunga", "C:\\\\K") +
        ProductKey(base + "R1\\\\" + std::string(98, 'p'), "Chiave giusta", "C:\\\\K") +
        ProductKey(base + "R1\\\\Name", std::string(127, 'n') + "\\xe8", "C:\\\\N");
    const std::string fits = "C:\\" + std::string(104, 'F');
    // Of the nine products only Giusta (location 3+104 = 107 characters) and Chiave giusta (key
    // path 127) pass. The rest lack a value, hold a dword, or exceed the location, release (64 >
    // 63), key path or name limit (127 n plus one more character is 128).
    EXPECT_EQ(List(keys, kSkipping), (Rows{{"Giusta", fits}, {"Chiave giusta", "C:\\K"}}));
    // Without limits only the products lacking a text value are left out.
    std::string copied = keys;
    // Stripping Wow6432Node moves every key to the 64-bit view, where kStopping reads them without
    // limits; each erase removes the name and its doubled backslash, 13 characters.
    for (std::size_t at; (at = copied.find("Wow6432Node\\\\")) != std::string::npos;)
        copied.erase(at, 13);
    EXPECT_EQ(List(copied, kStopping).size(), 6u);
}

TEST_F(AcadProductsTest, NoAutoCadKeyOrNoRegistryGivesNothing)
{
    // With no registry file yet, the stopping rules still report no error.
    EXPECT_EQ(DiscoverAcadProducts(kStopping).error, 0);
    EXPECT_EQ(List("[Software\\\\Other]\n", kStopping), Rows{});
    EXPECT_EQ(List("[Software\\\\Other]\n", kSkipping), Rows{});
}

TEST_F(AcadProductsTest, ADamagedRegistryEndsTheStoppingListingWithItsError)
{
    // A file that is not a registry makes opening the base key fail with ERROR_BADDB; only the
    // stopping rules pass it on, and the skipping ones give an empty, error-free list.
    std::ofstream((prefix_ / "system.reg").string(), std::ios::binary) << "not a registry\n";
    EXPECT_EQ(DiscoverAcadProducts(kStopping).error, win::ERROR_BADDB);
    EXPECT_EQ(DiscoverAcadProducts(kSkipping).error, 0);
    EXPECT_TRUE(DiscoverAcadProducts(kSkipping).products.empty());
}

}  // namespace
}  // namespace installers
