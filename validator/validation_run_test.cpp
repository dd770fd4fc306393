/*
 * Runs RunBatch and RunSelection against scratch folders and compares the log lines they leave.
 * WriteMap creates a sheet with no records plus an empty SUP, so that map passes. Passed and
 * MissingSup build the expected lines for each map, and Concat joins them into the whole expected
 * log. The tests that resolve C: paths point WINEPREFIX at a scratch folder, so that drive_c
 * stands in for the root of C:.
 */
#include "validator/validation_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "validator/scratch_folder.h"
#include "validator/sheet_builder.h"
#include "validator/string_functions.h"

namespace {

using Log = std::vector<std::string>;

// A sheet with no records and an empty SUP file: it passes.
void WriteMap(const ScratchFolder& folder, const std::string& name)
{
    folder.Write(name, sheet::Sheet(scrutel::UpperCased(TitleOf(name)), {}));
    folder.Write(FolderOf(name) + TitleOf(name) + ".sup", "");
}

Log Passed(const std::string& title)
{
    return {"Validazione in corso per la mappa " + title, "Validazione terminata con successo per la mappa " + title};
}

Log Concat(const std::vector<Log>& parts)
{
    Log all;
    for (const Log& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Log kRunEnd = {" *** ELABORAZIONE TERMINATA *** "};

TEST(BatchRun, NamesAndPatternsInOrderWithOneLogThatRunsAppendTo)
{
    ScratchFolder folder;
    WriteMap(folder, "m1.cxf");
    WriteMap(folder, "M2.CXF");
    // Names match regardless of case, and titles are logged in upper case. A pattern that matches
    // nothing adds no lines.
    RunBatch({folder.Path("M2.cxf"), folder.Path("m1.CXF"), folder.Path("m?.cxf.none")});
    const Log first = Concat({Passed("M2"), Passed("M1"), kRunEnd});
    EXPECT_EQ(folder.LogMessages(), first);

    // A second run appends to the same log, after the lines of the first run.
    RunBatch({folder.Path("*1.Cxf")});
    EXPECT_EQ(folder.LogMessages(), Concat({first, Passed("M1"), kRunEnd}));
}

TEST(BatchRun, PatternMatchingNothingWritesNoLog)
{
    ScratchFolder folder;
    WriteMap(folder, "m1.txt");
    // No map is validated, so the log path stays empty and even the closing line is not written.
    RunBatch({folder.Path("*.cxf"), folder.Path("missing/*.cxf")});
    EXPECT_FALSE(folder.Exists("Scrutel.log"));
}

TEST(BatchRun, LogGoesToTheFolderOfTheFirstMap)
{
    ScratchFolder folder;
    WriteMap(folder, "one/m1.cxf");
    WriteMap(folder, "two/m2.cxf");
    // m3.cxf is a folder, so loading it fails. Its failure still goes to the log in one/, which
    // the first map chose.
    std::filesystem::create_directory(folder.Path("two/m3.cxf"));
    RunBatch({folder.Path("one/*.cxf"), folder.Path("two/m2.cxf"), folder.Path("two/m3.cxf")});
    EXPECT_FALSE(folder.Exists("two/Scrutel.log"));
    const std::string upperTwo = scrutel::UpperCased(folder.Path("two/"));
    EXPECT_EQ(folder.LogMessages("one/Scrutel.log"),
              Concat({Passed("M1"), Passed("M2"),
                      {"Validazione in corso per la mappa M3", "File " + upperTwo + "M3.CXF non accessibile."}, kRunEnd}));
}

TEST(BatchRun, FoldersDifferingOnlyByCaseAreKeptApart)
{
    ScratchFolder folder;
    // An invalid map sits in the upper-case folder. The run only passes if the lower-case folder
    // is opened exactly as given.
    folder.Write("MAPPE/M1.CXF", "not a map\r\n");
    folder.Write("MAPPE/M1.SUP", "");
    WriteMap(folder, "mappe/m1.cxf");
    RunBatch({folder.Path("mappe/m1.cxf")});
    EXPECT_EQ(folder.LogMessages("mappe/Scrutel.log"), Concat({Passed("M1"), kRunEnd}));
    EXPECT_FALSE(folder.Exists("MAPPE/Scrutel.log"));
}

TEST(BatchRun, WindowsPatternResolvesInThePrefix)
{
    ScratchFolder prefix;
    WriteMap(prefix, "drive_c/Mappe/m1.cxf");
    const char* saved = std::getenv("WINEPREFIX");
    const std::string previous = saved ? saved : "";
    // C:\MAPPE resolves to drive_c/Mappe inside the prefix, which shows that folder names are
    // matched regardless of case.
    setenv("WINEPREFIX", prefix.Path("").c_str(), 1);
    RunBatch({"C:\\MAPPE\\*.CXF"});
    saved ? setenv("WINEPREFIX", previous.c_str(), 1) : unsetenv("WINEPREFIX");
    EXPECT_EQ(prefix.LogMessages("drive_c/Mappe/Scrutel.log"), Concat({Passed("M1"), kRunEnd}));
}

// The current folder for the lifetime of the object.
class CurrentFolder {
public:
    // The destructor restores the saved folder, so later tests start from where they began.
    explicit CurrentFolder(const std::string& path) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path saved_;
};

Log MissingSup(const std::string& title, const std::string& folder)
{
    return {"Validazione in corso per la mappa " + title,
            "File " + scrutel::UpperCased(folder) + title + ".SUP non accessibile."};
}

// The entries of a relative pattern are validated under their full path.
TEST(BatchRun, RelativePatternGivesFullPaths)
{
    ScratchFolder folder;
    folder.Write("sub/m1.cxf", sheet::Sheet("M1", {}));
    CurrentFolder inside(folder.Path(""));
    const std::string full = std::filesystem::current_path().string() + "/sub/";
    // Both patterns lead to the same folder once "./sub/../sub" is normalised. Neither map has a
    // SUP, so each gives MissingSup.
    RunBatch({"sub/*.cxf", "./sub/../sub/M1.CXF"});
    EXPECT_EQ(folder.LogMessages("sub/Scrutel.log"), Concat({MissingSup("M1", full), MissingSup("M1", full), kRunEnd}));
}

// A pattern on drive C: without a folder, or from C:'s root, is searched
// there, and its entries are validated there.
TEST(BatchRun, DriveRelativePatternStaysOnTheDrive)
{
    ScratchFolder prefix;
    WriteMap(prefix, "drive_c/m1.cxf");
    prefix.Write("drive_c/Mappe/m2.cxf", sheet::Sheet("M2", {}));
    prefix.Write("elsewhere/m1.cxf", "not a map\r\n");
    const char* saved = std::getenv("WINEPREFIX");
    const std::string previous = saved ? saved : "";
    setenv("WINEPREFIX", prefix.Path("").c_str(), 1);
    {
        CurrentFolder elsewhere(prefix.Path("elsewhere"));
        // "c:*.cxf" is searched in the root of C:, not in the current folder. "c:Mappe\\*.cxf"
        // becomes C:\Mappe\, and the rooted path becomes C:\MAPPE\.
        RunBatch({"c:*.cxf", "c:Mappe\\*.cxf", "\\MAPPE\\M2.CXF"});
    }
    saved ? setenv("WINEPREFIX", previous.c_str(), 1) : unsetenv("WINEPREFIX");
    // The first map is in drive_c, so the log goes there and not to the current folder.
    EXPECT_FALSE(prefix.Exists("elsewhere/Scrutel.log"));
    EXPECT_EQ(prefix.LogMessages("drive_c/Scrutel.log"),
              Concat({Passed("M1"), MissingSup("M2", "C:\\Mappe\\"), MissingSup("M2", "C:\\MAPPE\\"), kRunEnd}));
}

TEST(SelectionRun, SkipsIndexMapsAndCounts)
{
    ScratchFolder folder;
    WriteMap(folder, "m1.cxf");
    WriteMap(folder, "m2qu.cxf");
    // The QU sheet is skipped, and gone.cxf counts as ko: 1 ok plus 1 ko gives 2 files treated.
    EXPECT_EQ(RunSelection({folder.Path("m2qu.cxf"), folder.Path("m1.cxf"), folder.Path("gone.cxf")}),
              "2 file CXF trattati\n1 ok\n1 ko");
    EXPECT_EQ(folder.LogMessages(),
              Concat({Passed("M1"),
                      {"Validazione in corso per la mappa GONE",
                       "File " + scrutel::UpperCased(folder.Path("gone.cxf")) + " non accessibile."},
                      kRunEnd}));
}

TEST(SelectionRun, OnlyIndexMapsLoseTheClosingLine)
{
    ScratchFolder folder;
    WriteMap(folder, "aqu.cxf");
    // When every path is skipped, or there are none, no map sets the log path, so no log is
    // written and the counts are all zero.
    EXPECT_EQ(RunSelection({folder.Path("aqu.cxf")}), "0 file CXF trattati\n0 ok\n0 ko");
    EXPECT_EQ(RunSelection({}), "0 file CXF trattati\n0 ok\n0 ko");
    EXPECT_FALSE(folder.Exists("Scrutel.log"));
}

// The shipped sample sheets agree with their SUP files.
TEST(BatchRun, SampleSheetsPass)
{
    ScratchFolder folder;
    std::filesystem::copy(SCRUTEL_SAMPLES, folder.Path("samples"));
    RunBatch({folder.Path("samples/*.cxf")});
    Log log = folder.LogMessages("samples/Scrutel.log");
    ASSERT_GE(log.size(), 3u);
    // Each sample map leaves a pair of lines, one at the start and one for success, and the
    // run-end line comes last.
    for (std::size_t i = 0; i + 1 < log.size(); i += 2) {
        EXPECT_TRUE(log[i].starts_with("Validazione in corso per la mappa "));
        EXPECT_TRUE(log[i + 1].starts_with("Validazione terminata con successo ")) << log[i + 1];
    }
    EXPECT_EQ(log.back(), kRunEnd.front());
}

}  // namespace
