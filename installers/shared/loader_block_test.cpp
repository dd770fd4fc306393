/*
 * Tests AddLoaderBlock on files under the test prefix, where the Windows path
 * c:\acad\SUPPORT\acaddoc.lsp reaches acad/support/acaddoc.lsp. It checks the bytes left on disk,
 * where text mode has turned each '\n' of the block into CR LF.
 */
#include "installers/shared/loader_block.h"

#include "platform/win/test_prefix.h"

#include <sys/resource.h>

#include <csignal>

namespace installers {
namespace {

using win::testing::Contents;

const LoaderBlock kBlock{LoaderBlockLines(";CX append", "(setq a 1)", "(load b)"),
                         LoaderBlockLines(";CX create", "(setq a 1)", "(load b)")};
constexpr const char* kStartup = "c:\\acad\\SUPPORT\\acaddoc.lsp";

class LoaderBlockTest : public win::testing::TestPrefix {};

TEST_F(LoaderBlockTest, LinesEndAndStartWithTwoEmptyLines)
{
    EXPECT_EQ(LoaderBlockLines("h", "s", "l"), "\n\nh\ns\nl\n");
}

TEST_F(LoaderBlockTest, TheMarkerTestDecidesWhatIsWritten)
{
    // The append form as text mode writes it: every '\n' becomes CR LF.
    const std::string appended = "\r\n\r\n;CX append\r\n(setq a 1)\r\n(load b)\r\n";
    // 99 characters fill the first piece, so ;CX starts the second and is found.
    const std::string longLine = std::string(99, 'x') + ";CX\r\n";
    struct Case {
        const char* what;
        std::string before;
        InstallOutcome outcome;
        std::string after;
    };
    // With 98 characters ahead, ;CX straddles two pieces and is missed; a two-character ;C never
    // matches.
    const std::vector<Case> cases = {
        {"empty file", "", InstallOutcome::Appended, appended},
        {"unrelated lines", "(princ)\r\n", InstallOutcome::Appended, "(princ)\r\n" + appended},
        {"marker in lower case", "(princ)\r\n;cx mine\r\n", InstallOutcome::AlreadyPresent, ""},
        {"marker in mixed case", ";Cx\r\n", InstallOutcome::AlreadyPresent, ""},
        {"marker past 99 characters", longLine, InstallOutcome::AlreadyPresent, ""},
        {"marker not at a piece's start", std::string(98, 'x') + ";CX\r\n", InstallOutcome::Appended, ""},
        {"last line without its end", "(princ)", InstallOutcome::Appended, "(princ)" + appended},
        {"short piece", ";C\r\n", InstallOutcome::Appended, ""},
    };
    for (const Case& c : cases) {
        MakeFile("acad/support/acaddoc.lsp", c.before);
        EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), c.outcome) << c.what;
        // An empty after stands for before plus the append form when the block was appended, or
        // for before untouched otherwise.
        const std::string after = c.after.empty() && c.outcome == InstallOutcome::Appended ? c.before + appended
                                  : c.after.empty()                                      ? c.before
                                                                                         : c.after;
        EXPECT_EQ(Contents(OnC("acad/support/acaddoc.lsp")), after) << c.what;
    }
}

TEST_F(LoaderBlockTest, AMissingFileGetsTheCreateFormAndASecondRunNothing)
{
    // Only the folder exists, so the marker test sees no file and the create form is written
    // whole.
    MakeFolder("acad/support");
    EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), InstallOutcome::Created);
    const std::string created = "\r\n\r\n;CX create\r\n(setq a 1)\r\n(load b)\r\n";
    EXPECT_EQ(Contents(OnC("acad/support/acaddoc.lsp")), created);
    // The second run finds the create form's ;CX header and writes nothing.
    EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), InstallOutcome::AlreadyPresent);
    EXPECT_EQ(Contents(OnC("acad/support/acaddoc.lsp")), created);
}

TEST_F(LoaderBlockTest, WhatCannotBeReadOrWrittenIsLeftAsItWas)
{
    // Without a support folder the file cannot be created, and no folder is made for it.
    EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), InstallOutcome::NotCreated);   // no support folder
    EXPECT_FALSE(std::filesystem::exists(OnC("acad")));

    // A folder in the file's place cannot be opened as text but exists, so it is Unreadable rather
    // than replaced.
    MakeFolder("acad/support/acaddoc.lsp");   // there, but no file to read
    EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), InstallOutcome::Unreadable);
    EXPECT_TRUE(std::filesystem::is_directory(OnC("acad/support/acaddoc.lsp")));
    std::filesystem::remove(OnC("acad/support/acaddoc.lsp"));
    // A dangling link also exists to lstat; writing through it would create nowhere.lsp, which
    // must stay absent.
    std::filesystem::create_symlink("nowhere.lsp", OnC("acad/support/acaddoc.lsp"));
    EXPECT_EQ(AddLoaderBlock(kStartup, kBlock), InstallOutcome::Unreadable);
    EXPECT_FALSE(std::filesystem::exists(OnC("acad/support/nowhere.lsp")));
}

TEST_F(LoaderBlockTest, AFailedWriteIsTakenBack)
{
    // Writes past the file size limit fail, as on a full disk.
    auto withSizeLimit = [](rlim_t bytes, const char* path) {
        // SIGXFSZ is ignored so that an over-limit write fails with an error instead of killing
        // the test; the old limit and handler are restored afterwards.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limited = old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
        const InstallOutcome outcome = AddLoaderBlock(path, kBlock);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        return outcome;
    };
    MakeFile("acad/support/acaddoc.lsp", std::string(100, 'x'));
    // Appending the 38-byte block to 100 bytes would reach 138, past the 110-byte limit, so the
    // append fails and the file keeps its 100 bytes.
    EXPECT_EQ(withSizeLimit(110, kStartup), InstallOutcome::NotAppended);
    EXPECT_EQ(Contents(OnC("acad/support/acaddoc.lsp")), std::string(100, 'x'));

    MakeFolder("new/support");
    // The 38-byte create form exceeds a 10-byte limit.
    EXPECT_EQ(withSizeLimit(10, "c:\\new\\support\\acaddoc.lsp"), InstallOutcome::NotCreated);
    EXPECT_TRUE(std::filesystem::is_empty(OnC("new/support")));   // nor anything half-written beside it
}

TEST(OutcomeMessageTest, NamesTheFileWhenNothingWasWritten)
{
    EXPECT_EQ(OutcomeMessage(InstallOutcome::Appended, "f"), "");
    EXPECT_EQ(OutcomeMessage(InstallOutcome::Created, "f"), "");
    EXPECT_EQ(OutcomeMessage(InstallOutcome::AlreadyPresent, "f"),
              "\nL'applicativo si trova già nella procedura di Avvio di AutoCAD !!!");
    // Each failure message holds the path on its own line, after a line break.
    for (InstallOutcome failed : {InstallOutcome::Unreadable, InstallOutcome::NotAppended, InstallOutcome::NotCreated})
        EXPECT_NE(OutcomeMessage(failed, "C:\\acad\\support\\acaddoc.lsp").find("\nC:\\acad\\support\\acaddoc.lsp"),
                  std::string::npos);
}

}  // namespace
}  // namespace installers
