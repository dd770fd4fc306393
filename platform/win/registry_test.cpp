/*
 * Checks RegistryKey against a system.reg written into the prefix that testing::TestPrefix
 * provides: the two views in 64- and 32-bit prefixes, opening subkeys of an open key, enumeration
 * and value errors, missing or damaged files, and access as the file's permissions allow. Each
 * test writes the file before it opens keys, since an Open reads the registry as it is at that
 * call. Permission checks run through WithoutPrivileges, which returns the check's error code as
 * an exit status.
 */
#include "platform/win/registry.h"

#include "platform/win/system_error.h"
#include "platform/win/test_prefix.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace win {
namespace {

// One product under Software and one under Software\Wow6432Node, in a 64-bit prefix, so each view
// sees only its own unless the Wow6432Node path is given directly.
constexpr const char* kProducts =
    "WINE REGISTRY Version 2\n"
    "#arch=win64\n"
    "[Software\\\\Autodesk\\\\AutoCAD\\\\R18.0\\\\ACAD-8001:409]\n"
    "\"ProductName\"=\"AutoCAD 64\"\n"
    "[Software\\\\Wow6432Node\\\\Autodesk\\\\AutoCAD\\\\R17.2\\\\ACAD-7001:410]\n"
    "\"ProductName\"=\"AutoCAD 32\"\n"
    "\"Count\"=dword:00000002\n";

class RegistryTest : public testing::TestPrefix {
protected:
    void WriteRegistry(const std::string& text) const
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any Open; binary mode keeps the line ends as written.
        std::ofstream((prefix_ / "system.reg").string(), std::ios::binary) << text;
    }

    // The product name at the path in the view, or the error.
    static std::string ProductName(std::string_view path, RegistryView view)
    {
        RegistryKey key;
        if (long error = key.Open(path, view, RegistryAccess::Read))
            return "error " + std::to_string(error);
        std::string name;
        if (long error = key.QueryStringValue("ProductName", name))
            return "error " + std::to_string(error);
        return name;
    }

    // Runs the check as an unprivileged user when the test runs as root, who
    // may read and write any file.
    int WithoutPrivileges(const std::function<long()>& check) const
    {
        if (geteuid() != 0)
            return static_cast<int>(check());
        // Others get only execute on the prefix, enough for the child's user to reach system.reg;
        // from then on only the file's own bits decide access.
        std::filesystem::permissions(prefix_, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        const pid_t child = fork();
        if (child == 0) {
            // The group is dropped first because after setuid the process could no longer change
            // it; exit code 255 means the check never ran.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(255);
            // Only the low eight bits of an exit status survive, which is enough for the codes
            // these tests expect, such as ERROR_SUCCESS and ERROR_ACCESS_DENIED.
            _exit(static_cast<int>(check()));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(RegistryTest, EachViewReadsItsOwnKeysInA64BitPrefix)
{
    WriteRegistry(kProducts);
    EXPECT_EQ(ProductName("SOFTWARE\\AUTODESK\\AUTOCAD\\R18.0\\ACAD-8001:409", RegistryView::Bits64), "AutoCAD 64");
    EXPECT_EQ(ProductName("Software\\AutoDesk\\AutoCAD\\R17.2\\ACAD-7001:410", RegistryView::Bits32), "AutoCAD 32");
    // The 32-bit view looks for Software\Wow6432Node\...\R18.0, which does not exist, so Open
    // gives ERROR_FILE_NOT_FOUND, which is 2.
    EXPECT_EQ(ProductName("Software\\AutoDesk\\AutoCAD\\R18.0\\ACAD-8001:409", RegistryView::Bits32), "error 2");
    EXPECT_EQ(ProductName("Software\\Wow6432Node\\AutoDesk\\AutoCAD\\R17.2\\ACAD-7001:410", RegistryView::Bits64),
              "AutoCAD 32");
}

TEST_F(RegistryTest, BothViewsReadKeysAsNamedInA32BitPrefix)
{
    WriteRegistry("WINE REGISTRY Version 2\n#arch=win32\n[Software\\\\Autodesk\\\\AutoCAD\\\\R17\\\\P]\n"
                  "\"ProductName\"=\"AutoCAD\"\n");
    EXPECT_EQ(ProductName("Software\\Autodesk\\AutoCAD\\R17\\P", RegistryView::Bits32), "AutoCAD");
    EXPECT_EQ(ProductName("Software\\Autodesk\\AutoCAD\\R17\\P", RegistryView::Bits64), "AutoCAD");
}

TEST_F(RegistryTest, EnumeratesSubkeysAndReadsValuesOfAnOpenKey)
{
    WriteRegistry(kProducts);
    RegistryKey autocad;
    ASSERT_EQ(autocad.Open("Software\\Wow6432Node\\Autodesk\\AutoCAD", RegistryView::Bits64, RegistryAccess::All),
              ERROR_SUCCESS);
    std::string name;
    ASSERT_EQ(autocad.EnumKey(0, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "R17.2");
    // AutoCAD under Wow6432Node has a single subkey, so index 1 is past the last.
    EXPECT_EQ(autocad.EnumKey(1, name), ERROR_NO_MORE_ITEMS);

    RegistryKey product;
    ASSERT_EQ(product.Open(autocad, "r17.2\\acad-7001:410", RegistryAccess::Read), ERROR_SUCCESS);
    autocad.Close();   // the subkey keeps its own hold on the registry
    std::string value;
    EXPECT_EQ(product.QueryStringValue("productname", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "AutoCAD 32");
    EXPECT_EQ(product.QueryStringValue("AcadLocation", value), ERROR_FILE_NOT_FOUND);
    // Count exists but is a dword, so it is not text.
    EXPECT_EQ(product.QueryStringValue("Count", value), ERROR_INVALID_DATA);
    EXPECT_EQ(product.EnumKey(0, name), ERROR_NO_MORE_ITEMS);
    // A failed Open leaves the key closed, even when it opens from itself.
    EXPECT_EQ(product.Open(product, "Missing", RegistryAccess::Read), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(product.IsOpen());
    // autocad was closed above, so it can no longer be a parent.
    EXPECT_EQ(product.Open(autocad, "R17.2", RegistryAccess::Read), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, AMissingOrDamagedFileFailsWithItsCode)
{
    RegistryKey key;
    EXPECT_EQ(key.Open("Software", RegistryView::Bits64, RegistryAccess::Read), ERROR_FILE_NOT_FOUND);
    WriteRegistry("REGEDIT4\n[Software]\n");
    EXPECT_EQ(key.Open("Software", RegistryView::Bits64, RegistryAccess::Read), ERROR_BADDB);
    std::filesystem::remove(prefix_ / "system.reg");
    std::filesystem::create_directory(prefix_ / "system.reg");
    // A directory in place of the file is reported like a file in another format.
    EXPECT_EQ(key.Open("Software", RegistryView::Bits64, RegistryAccess::Read), ERROR_BADDB);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegistryTest, AccessFollowsTheFilesPermissions)
{
    WriteRegistry(kProducts);
    const std::string path = (prefix_ / "system.reg").string();
    auto open = [](RegistryAccess access) {
        return [access] {
            RegistryKey key;
            return key.Open("Software", RegistryView::Bits64, access);
        };
    };
    // With 0644 others may only read, so Read opens and All is refused; with 0 even Read is
    // refused; 0666 allows All.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(WithoutPrivileges(open(RegistryAccess::Read)), ERROR_SUCCESS);
    EXPECT_EQ(WithoutPrivileges(open(RegistryAccess::All)), ERROR_ACCESS_DENIED);
    chmod(path.c_str(), 0);
    EXPECT_EQ(WithoutPrivileges(open(RegistryAccess::Read)), ERROR_ACCESS_DENIED);
    chmod(path.c_str(), 0666);
    EXPECT_EQ(WithoutPrivileges(open(RegistryAccess::All)), ERROR_SUCCESS);
}

TEST(SystemErrorTest, TextsOfTheItalianSystem)
{
    // Codes without a message of their own get a generic text that carries the number.
    EXPECT_EQ(SystemErrorText(ERROR_FILE_NOT_FOUND), "Impossibile trovare il file specificato.");
    EXPECT_EQ(SystemErrorText(ERROR_ACCESS_DENIED), "Accesso negato.");
    EXPECT_EQ(SystemErrorText(4242), "Errore di sistema 4242.");
}

}  // namespace
}  // namespace win
