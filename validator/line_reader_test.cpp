/*
 * Tests that lines are trimmed and that the cursor counts past the end, that a reload replaces the
 * contents, and how missing files and empty files are handled.
 */
#include "validator/line_reader.h"

#include <gtest/gtest.h>

#include "validator/scratch_folder.h"

namespace {

TEST(LineReader, TrimsLinesAndCountsPastTheEnd)
{
    ScratchFolder folder;
    const std::string longLine(5000, 'x');
    // The 5000-character line is longer than the 4096-character piece, so it has to be joined from
    // two reads. "\r", tabs, "\f" and "\v" are all trimmed, and "three" has no newline after it.
    folder.Write("a.txt", "  one\t \r\nTWO\n \t \r\n" + longLine + "  \n\fthree\v");
    CLineReader reader;
    ASSERT_TRUE(reader.Load(folder.Path("a.txt")));
    // The line of spaces, a tab and "\r" trims to an empty entry rather than being dropped.
    EXPECT_EQ(reader.lines, (std::vector<std::string>{"", "one", "TWO", "", longLine, "three"}));
    EXPECT_EQ(reader.cursor, 0);
    for (const char* expected : {"one", "TWO", "", longLine.c_str(), "three"})
        EXPECT_EQ(reader.NextLine(), expected);
    // After the five real lines the cursor is 5, and each further read raises it by one: 6, 7, 8.
    for (int cursor = 6; cursor < 9; ++cursor) {
        EXPECT_EQ(reader.NextLine(), "");
        EXPECT_EQ(reader.cursor, cursor);
    }
    EXPECT_TRUE(reader.PastEnd());
}

TEST(LineReader, LoadReplacesContentsAndFailsOnMissingFileOrFolder)
{
    ScratchFolder folder;
    folder.Write("a.txt", "one\n");
    CLineReader reader;
    ASSERT_TRUE(reader.Load(folder.Path("a.txt")));
    reader.NextLine();
    EXPECT_FALSE(reader.Load(folder.Path("missing.txt")));
    EXPECT_EQ(reader.lines, std::vector<std::string>{""});
    EXPECT_EQ(reader.cursor, 0);
    // An empty path names the folder itself, which cannot be opened as a file.
    EXPECT_FALSE(reader.Load(folder.Path("")));
    EXPECT_EQ(reader.NextLine(), "");
}

TEST(LineReader, EmptyFileHoldsOnlyEntryZero)
{
    ScratchFolder folder;
    folder.Write("empty.txt", "");
    CLineReader reader;
    ASSERT_TRUE(reader.Load(folder.Path("empty.txt")));
    // Only entry 0, because an empty file yields no line at all.
    EXPECT_EQ(reader.LineCount(), 1);
}

}  // namespace
