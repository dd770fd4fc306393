/*
 * Tests ResolvePath and PrefixDir inside a test prefix. They cover case-blind matching of each
 * component, both separators, drive letters, "..", paths holding a NUL, the exact spelling
 * winning, host and relative paths, and the fallback to .wine in HOME.
 */
#include "platform/win/paths.h"

#include "platform/win/test_prefix.h"
#include "platform/win/text_file.h"

#include <unistd.h>

#include <filesystem>

namespace win {
namespace {

class PathsTest : public testing::TestPrefix {};

TEST_F(PathsTest, ResolvesEveryComponentWithoutRegardToCase)
{
    // Only this file and its folders exist, so components such as New.cxf or NewDir below show how
    // a missing component keeps its spelling.
    MakeFile("Parcelio/FromConvert/A.CXF");
    const std::string c = prefix_.string() + "/drive_c";
    // "c:\..\..\parcelio" stays in drive_c because DropLastComponent never cuts below the root's
    // length. "d:\Data" goes into dosdevices and keeps its spelling, since nothing there matches.
    const struct {
        const char* windows;
        std::string host;
    } cases[] = {
        {"c:\\PARCELIO\\fromconvert\\a.cxf", c + "/Parcelio/FromConvert/A.CXF"},
        {"C:/parcelio/FROMCONVERT\\A.cxf", c + "/Parcelio/FromConvert/A.CXF"},
        {"c:\\\\parcelio//fromconvert\\", c + "/Parcelio/FromConvert"},
        {"c:parcelio", c + "/Parcelio"},
        {"C:", c},
        {"\\parcelio", c + "/Parcelio"},
        // A missing component keeps its spelling, and so does all that follows.
        {"c:\\PARCELIO\\fromconvert\\New.cxf", c + "/Parcelio/FromConvert/New.cxf"},
        {"c:\\parcelio\\NewDir\\FROMCONVERT\\x.TXT", c + "/Parcelio/NewDir/FROMCONVERT/x.TXT"},
        // ".." goes back a component and stops at the drive's root.
        {"c:\\parcelio\\..\\PARCELIO\\.\\fromconvert", c + "/Parcelio/FromConvert"},
        {"c:\\..\\..\\parcelio", c + "/Parcelio"},
        {"d:\\Data", prefix_.string() + "/dosdevices/d:/Data"},
    };
    for (const auto& [windows, host] : cases)
        EXPECT_EQ(ResolvePath(windows), host) << windows;
}

TEST_F(PathsTest, MatchesEveryLetterWithoutRegardToCase)
{
    MakeFile("Program Files (x86)/Autodesk/Citt\xC3\xA0/support/acaddoc.lsp");
    // The query's À (C3 80) folds to the à (C3 A0) stored on disk, which ASCII folding alone would
    // not match.
    EXPECT_EQ(ResolvePath("C:\\PROGRAM FILES (X86)\\AUTODESK\\CITT\xC3\x80\\SUPPORT\\ACADDOC.LSP"),
              OnC("Program Files (x86)/Autodesk/Citt\xC3\xA0/support/acaddoc.lsp"));
}

TEST_F(PathsTest, APathHoldingANulNamesNoFile)
{
    MakeFolder("C");
    // The length 21 keeps the bytes after the NUL. ResolvePath gives "" for any NUL, so no call
    // below can reach acaddoc.lsp.
    const std::string withNul("C:\\C\\acaddoc.lsp\0.bak", 21);   // cut at the NUL it would name acaddoc.lsp
    EXPECT_EQ(ResolvePath(withNul), "");
    EXPECT_EQ(ResolvePath(std::string("c\0d", 3)), "");
    // Every writing mode must fail on that path and leave folder C empty, as checked after the
    // loop.
    for (TextFile::Mode mode : {TextFile::Mode::Write, TextFile::Mode::Append, TextFile::Mode::Replace}) {
        TextFile file;
        EXPECT_FALSE(file.Open(withNul, mode));
    }
    EXPECT_TRUE(std::filesystem::is_empty(OnC("C")));
    EXPECT_FALSE(std::filesystem::exists(OnC("C/acaddoc.lsp")));
}

TEST_F(PathsTest, PrefersTheExactSpellingWhenSeveralMatch)
{
    // Two folders differ only in case. An exact spelling is found by FindStoredName's first lstat.
    // "Abc" has no exact match, so whichever entry readdir gives first is taken, and only its
    // existence is checked.
    MakeFolder("abc");
    MakeFolder("ABC");
    EXPECT_EQ(ResolvePath("c:\\abc"), OnC("abc"));
    EXPECT_EQ(ResolvePath("c:\\ABC"), OnC("ABC"));
    EXPECT_TRUE(std::filesystem::exists(ResolvePath("c:\\Abc")));
}

TEST_F(PathsTest, HostAndRelativePathsAreMatchedTheSameWay)
{
    MakeFile("Parcelio/Param.txt");
    // A host path starts from '/', and even DRIVE_C is matched without regard to case, across
    // mixed separators.
    EXPECT_EQ(ResolvePath(prefix_.string() + "/DRIVE_C\\parcelio/PARAM.TXT"), OnC("Parcelio/Param.txt"));

    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(OnC("Parcelio"));
    // The expected paths start from the current folder as the library reports it, which is where a
    // relative path begins.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(ResolvePath("param.TXT"), here + "/Param.txt");
    // For a relative path ".." may climb back to '/', since its root length is 1.
    EXPECT_EQ(ResolvePath("..\\parcelio\\param.txt"), here + "/Param.txt");
    std::filesystem::current_path(previous);
}

TEST_F(PathsTest, PrefixDefaultsToWineInHome)
{
    // Checked first, before HOME and WINEPREFIX are changed below.
    EXPECT_EQ(PrefixDir(), prefix_.string());
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/tecnico", 1);
    // Both an unset and an empty WINEPREFIX must fall back to $HOME/.wine.
    for (bool empty : {false, true}) {
        if (empty)
            setenv("WINEPREFIX", "", 1);
        else
            unsetenv("WINEPREFIX");
        EXPECT_EQ(PrefixDir(), "/home/tecnico/.wine");
        // Nothing exists there, so "x" keeps its spelling under drive_c.
        EXPECT_EQ(ResolvePath("c:\\x"), "/home/tecnico/.wine/drive_c/x");
    }
    setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace win
