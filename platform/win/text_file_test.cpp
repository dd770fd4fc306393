#include "platform/win/text_file.h"

#include "platform/win/test_prefix.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

namespace win {
namespace {

using testing::Contents;

// Fixture whose helpers return every line of a file as one list, so each case compares a single
// vector.
class TextFileTest : public testing::TestPrefix {
protected:
    // Read with both forms of ReadLine, which must give the same lines.
    std::vector<std::string> ReadAll(const std::string& path, std::size_t maxChars)
    {
        TextFile file;
        EXPECT_TRUE(file.Open(path, TextFile::Mode::Read));
        std::vector<std::string> lines;
        std::string line;
        // Each call overwrites line with the next piece, so push_back stores a copy; a false
        // result ends the loop.
        while (file.ReadLine(line, maxChars))
            lines.push_back(line);
        EXPECT_TRUE(file.Close());

        // Close and then Open again restart at the first byte, so the same object serves the
        // second pass.
        EXPECT_TRUE(file.Open(path, TextFile::Mode::Read));
        std::vector<std::string> inPlace;
        std::string_view view;
        // Each view is copied into a string before the next ReadLine, so the stored lines do not
        // depend on what the view refers to later.
        while (file.ReadLine(view, maxChars))
            inPlace.emplace_back(view);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(inPlace, lines);
        return lines;
    }

    static std::vector<std::string> ReadAllBytes(std::string_view bytes, std::size_t maxChars)
    {
        TextFile file;
        // Reads from the given bytes with no file behind them; Close must still report success
        // afterwards.
        file.OpenBytes(bytes);
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line, maxChars))
            lines.push_back(line);
        EXPECT_TRUE(file.Close());
        return lines;
    }
};

TEST_F(TextFileTest, ReadsLineEndsInTextMode)
{
    // CR LF and LF both end a line that comes back with LF. A CR not followed by LF stays in the
    // text, as in "1000\rX", and a last line with no LF keeps its lone CR. The path differs from
    // the stored name in case only.
    MakeFile("Parcelio/FromConvert/A.CXF", "MAPPA\r\nA001_0013A0\n1000\rX\r\n\r\nlast\r");
    EXPECT_EQ(ReadAll("c:\\parcelio\\fromconvert\\a.cxf", 99),
              (std::vector<std::string>{"MAPPA\n", "A001_0013A0\n", "1000\rX\n", "\n", "last\r"}));
}

TEST_F(TextFileTest, CtrlZEndsTheFileFromDiskAndFromMemory)
{
    const std::string block(300000, 'x');   // past the reader's first block
    // Ctrl-Z stops the read wherever it falls: after a line end with more lines behind it,
    // mid-line (giving "EO" with no line end), between CR and LF (keeping the CR), or as the first
    // byte (no lines). The last case puts it after a line long enough to come in 99-character
    // pieces.
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"MAPPA\r\nEOF\r\n\x1A", {"MAPPA\n", "EOF\n"}},
        {"EOF\r\n\x1A\r\nBORDO\r\n", {"EOF\n"}},
        {"EO\x1A" "F\r\n", {"EO"}},
        {"EOF\r\x1A\n", {"EOF\r"}},
        {"\x1A" "EOF\r\n", {}},
        {block + "\r\nEOF\x1A\r\nBORDO\r\n", {block.substr(0, 99), "EOF"}},
    };
    for (const Case& c : cases) {
        MakeFile("ctrlz.cxf", c.bytes);
        std::vector<std::string> lines = ReadAll("c:\\ctrlz.cxf", 99);
        if (lines.size() > 2)   // the long line's middle pieces
            lines.erase(lines.begin() + 1, lines.end() - 1);
        // The first 20 bytes of the input name the failing case.
        EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
        // The disk reader and the memory reader must give the same lines for every case.
        EXPECT_EQ(ReadAll("c:\\ctrlz.cxf", 99), ReadAllBytes(c.bytes, 99));
    }
}

TEST_F(TextFileTest, LongLineComesInPiecesOfAtMostTheLimit)
{
    // With a limit of 99, the 120 characters come as a 99-character piece with no line end, then
    // the other 21 with the LF. A piece without LF therefore marks a line that continues.
    const std::string text(120, 't');
    MakeFile("long.cxf", text + "\r\nBORDO\r\n");
    EXPECT_EQ(ReadAll("c:\\long.cxf", 99),
              (std::vector<std::string>{text.substr(0, 99), text.substr(99) + "\n", "BORDO\n"}));
    // CR LF counts as one character, so it still fits after 98 others.
    MakeFile("fits.cxf", std::string(98, 'f') + "\r\n");
    EXPECT_EQ(ReadAll("c:\\fits.cxf", 99), (std::vector<std::string>{std::string(98, 'f') + "\n"}));
}

TEST_F(TextFileTest, WritesCrLfAndReadsItBackAcrossBlocks)
{
    // Lines of 0 to 9 characters put line ends at every offset modulo 65,
    // so some CR LF is split between two blocks of the reader.
    std::vector<std::string> lines;
    std::string written;
    // Each group of ten lines holds 45 x's and 10 LFs, 55 bytes, so the 60000 lines make 330000
    // bytes.
    for (int i = 0; i < 60000; ++i) {
        lines.push_back(std::string(static_cast<std::size_t>(i % 10), 'x') + "\n");
        written += lines.back();
    }
    TextFile file;
    ASSERT_TRUE(file.Open("C:\\out.dxf", TextFile::Mode::Write));
    // Two calls, so the file must hold their concatenation.
    file.Write(written.substr(0, 1000));
    file.Write(written.substr(1000));
    ASSERT_TRUE(file.Close());

    std::string onDisk = Contents(OnC("out.dxf"));
    // Each LF gains a CR on disk, so the size grows by one per line: 330000 + 60000 = 390000.
    EXPECT_EQ(onDisk.size(), written.size() + lines.size());
    // The first three lines are empty, "x" and "xx", which on disk take these 9 bytes.
    EXPECT_EQ(onDisk.substr(0, 9), "\r\nx\r\nxx\r\n");
    // No line exceeds 10 characters, so the limit of 99 never splits one, and every line must come
    // back whole even where its CR LF straddles two blocks.
    EXPECT_EQ(ReadAll("c:\\OUT.DXF", 99), lines);
}

TEST_F(TextFileTest, AppendKeepsWhatIsThere)
{
    MakeFile("Scrutel.log", "one\r\n");
    TextFile file;
    ASSERT_TRUE(file.Open("c:\\scrutel.log", TextFile::Mode::Append));
    // The LF is stored as CR LF after the bytes already in the file.
    file.Write("two\n");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Contents(OnC("Scrutel.log")), "one\r\ntwo\r\n");
}

TEST_F(TextFileTest, AFailedAppendIsTakenBackFromTheFileOpened)
{
    MakeFile("acaddoc.lsp", std::string(100, 'x'));
    TextFile file;
    ASSERT_TRUE(file.Open("c:\\acaddoc.lsp", TextFile::Mode::Append));
    // Another file put under the name meanwhile is not the one cut back.
    MakeFile("other.lsp", std::string(10, 'o'));
    std::filesystem::rename(OnC("acaddoc.lsp"), OnC("opened.lsp"));
    std::filesystem::rename(OnC("other.lsp"), OnC("acaddoc.lsp"));
    // Writes past the file size limit fail, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // The opened file holds 100 bytes, so at most 10 of the 20 appended bytes fit under a limit of
    // 110.
    limited.rlim_cur = 110;
    setrlimit(RLIMIT_FSIZE, &limited);
    file.Write(std::string(20, 'y'));
    const bool closed = file.Close();
    // The limit holds for the whole process, so it and the handler are put back before any check.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    // The partial append is cut back from the file that was opened, now named opened.lsp, while
    // the file under the original name keeps its 10 bytes.
    EXPECT_EQ(Contents(OnC("opened.lsp")), std::string(100, 'x'));
    EXPECT_EQ(Contents(OnC("acaddoc.lsp")), std::string(10, 'o'));
}

TEST_F(TextFileTest, WriteBytesKeepsTheBytesAsGiven)
{
    TextFile file;
    ASSERT_TRUE(file.Open("c:\\out.dxf", TextFile::Mode::Write));
    file.Write("a\n");
    // WriteBytes adds no CR and no line end, so the file ends in "EOF" exactly as given.
    file.WriteBytes("b\r\nEOF");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Contents(OnC("out.dxf")), "a\r\nb\r\nEOF");
}

TEST_F(TextFileTest, FoldersAndMissingFilesDoNotOpen)
{
    MakeFolder("Parcelio");
    TextFile file;
    // A folder never opens, whatever the mode.
    for (auto mode : {TextFile::Mode::Read, TextFile::Mode::Write, TextFile::Mode::Append, TextFile::Mode::Replace})
        EXPECT_FALSE(file.Open("c:\\parcelio", mode));
    EXPECT_FALSE(file.Open("c:\\parcelio\\missing.txt", TextFile::Mode::Read));
    // Write and Replace do not create a missing parent folder.
    for (auto mode : {TextFile::Mode::Write, TextFile::Mode::Replace})
        EXPECT_FALSE(file.Open("c:\\nofolder\\new.txt", mode));
    EXPECT_FALSE(file.IsOpen());
    // Close on a file that never opened reports failure.
    EXPECT_FALSE(file.Close());
}

TEST_F(TextFileTest, APipeUnderAFileNameDoesNotOpenNorHang)
{
    MakeFolder("Parcelio");
    // A FIFO under the file name: an ordinary open for reading would wait for a writer, so a hang
    // here stalls the test.
    ASSERT_EQ(mkfifo(OnC("Parcelio/A.cxf").c_str(), 0666), 0);
    TextFile file;
    // Every mode must refuse the FIFO and return.
    for (auto mode : {TextFile::Mode::Read, TextFile::Mode::Write, TextFile::Mode::Append, TextFile::Mode::Replace})
        EXPECT_FALSE(file.Open("c:\\parcelio\\a.cxf", mode));
}

TEST_F(TextFileTest, CloseReportsAFailedWrite)
{
    TextFile file;
    // /dev/full opens but rejects every write, so the lost line must show in Close's result.
    ASSERT_TRUE(file.Open("/dev/full", TextFile::Mode::Write));
    file.Write("lost\n");
    EXPECT_FALSE(file.Close());
}

class ReplaceTest : public TextFileTest {
protected:
    // The names in the folder, so that a left-over new file shows.
    std::vector<std::string> Names(const std::string& relative)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(OnC(relative)))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReplaceTest, TheFileChangesOnlyAtCloseAndKeepsItsPermissions)
{
    MakeFile("Parcelio/Param.txt", "1\r\n0\r\n and more");
    ASSERT_EQ(chmod(OnC("Parcelio/Param.txt").c_str(), 0640), 0);
    TextFile file;
    ASSERT_TRUE(file.Open("c:\\parcelio\\param.txt", TextFile::Mode::Replace));
    file.Write("0\n1\n");
    // Before Close the old contents are untouched.
    EXPECT_EQ(Contents(OnC("Parcelio/Param.txt")), "1\r\n0\r\n and more");
    ASSERT_TRUE(file.Close());
    // Close puts the new text, with its line ends turned into CR LF, in place of the old.
    EXPECT_EQ(Contents(OnC("Parcelio/Param.txt")), "0\r\n1\r\n");
    struct stat info;
    ASSERT_EQ(stat(OnC("Parcelio/Param.txt").c_str(), &info), 0);
    // Only the permission bits are compared: the 0640 set above must survive the replacement.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A single name shows that no other file was left behind.
    EXPECT_EQ(Names("Parcelio"), std::vector<std::string>{"Param.txt"});

    // A new file is made the same way.
    ASSERT_TRUE(file.Open("c:\\parcelio\\New.txt", TextFile::Mode::Replace));
    file.Write("x\n");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Contents(OnC("Parcelio/New.txt")), "x\r\n");
    EXPECT_EQ(Names("Parcelio"), (std::vector<std::string>{"New.txt", "Param.txt"}));
}

TEST_F(ReplaceTest, AFailedWriteNoCloseOrAbandonLeavesTheFileWhole)
{
    MakeFile("Parcelio/Param.txt", "1\r\n0\r\n");
    // The file-size limit makes the write fail part-way, as a full disk would.
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // A limit of 3 bytes lets the 6 bytes of "0\r\n1\r\n" be written only in part.
    small.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TextFile failing;
    // Open succeeds under the limit; only the write goes past it.
    const bool opened = failing.Open("c:\\parcelio\\param.txt", TextFile::Mode::Replace);
    failing.Write("0\n1\n");
    const bool closed = failing.Close();
    // These are restored before the first ASSERT, which returns on failure and would otherwise
    // leave them in force for the process.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Contents(OnC("Parcelio/Param.txt")), "1\r\n0\r\n");
    EXPECT_EQ(Names("Parcelio"), std::vector<std::string>{"Param.txt"});

    {
        // Destroyed without Close, the object must leave the original contents and no other file.
        TextFile abandoned;
        ASSERT_TRUE(abandoned.Open("c:\\parcelio\\param.txt", TextFile::Mode::Replace));
        abandoned.Write("0\n1\n");
    }
    EXPECT_EQ(Contents(OnC("Parcelio/Param.txt")), "1\r\n0\r\n");
    EXPECT_EQ(Names("Parcelio"), std::vector<std::string>{"Param.txt"});

    TextFile refused;
    ASSERT_TRUE(refused.Open("c:\\parcelio\\param.txt", TextFile::Mode::Replace));
    refused.Write("0\n1\n");
    // Abandon drops the written text and closes the file, leaving the original as it was.
    refused.Abandon();
    EXPECT_FALSE(refused.IsOpen());
    EXPECT_EQ(Contents(OnC("Parcelio/Param.txt")), "1\r\n0\r\n");
    EXPECT_EQ(Names("Parcelio"), std::vector<std::string>{"Param.txt"});
}

// What may be replaced, and how, is the Replacement's: see its tests.
TEST_F(ReplaceTest, ALinkIsFollowed)
{
    MakeFile("Elsewhere/real.txt", "old");
    MakeFolder("Parcelio");
    // The name under the first folder is a symbolic link to a file in another folder.
    std::filesystem::create_symlink(OnC("Elsewhere/real.txt"), OnC("Parcelio/Link.txt"));
    TextFile file;
    ASSERT_TRUE(file.Open("c:\\parcelio\\link.txt", TextFile::Mode::Replace));
    file.Write("new\n");
    ASSERT_TRUE(file.Close());
    // After Close the link is still a link, and its target holds the new text.
    EXPECT_TRUE(std::filesystem::is_symlink(OnC("Parcelio/Link.txt")));
    EXPECT_EQ(Contents(OnC("Elsewhere/real.txt")), "new\r\n");
}

}  // namespace
}  // namespace win
