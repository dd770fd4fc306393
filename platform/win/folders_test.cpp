#include "platform/win/folders.h"

#include "platform/win/test_prefix.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace win {
namespace {

class FoldersTest : public testing::TestPrefix {
protected:
    // Sorted, since the folder's own order is not fixed.
    static std::vector<std::pair<std::string, bool>> Found(std::string_view pattern)
    {
        std::vector<std::pair<std::string, bool>> found;
        for (const FoundFile& file : FindFiles(pattern))
            found.emplace_back(file.name, file.isFolder);
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(FoldersTest, FindsNamesWithoutRegardToCaseAsStored)
{
    MakeFile("Parcelio/FromConvert/A.CXF");
    MakeFile("Parcelio/FromConvert/b.cxf");
    MakeFile("Parcelio/FromConvert/b.cxf.bak");
    MakeFile("Parcelio/FromConvert/notes.txt");
    MakeFolder("Parcelio/FromConvert/Old.Cxf");
    using Rows = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(Found("c:\\parcelio\\fromconvert\\*.cxf"),
              (Rows{{"A.CXF", false}, {"Old.Cxf", true}, {"b.cxf", false}}));
    EXPECT_EQ(Found("C:/PARCELIO/FROMCONVERT/?.CXF"), (Rows{{"A.CXF", false}, {"b.cxf", false}}));
    EXPECT_EQ(Found("c:\\parcelio\\fromconvert\\*"),
              (Rows{{"A.CXF", false}, {"Old.Cxf", true}, {"b.cxf", false}, {"b.cxf.bak", false},
                    {"notes.txt", false}}));
    EXPECT_EQ(Found("c:\\parcelio\\fromconvert\\B*C*F"), (Rows{{"b.cxf", false}}));
    MakeFile("Parcelio/FromConvert/Citt\xC3\xA0.cxf");   // every letter folds, '?' takes one character
    EXPECT_EQ(Found("c:\\parcelio\\fromconvert\\CITT\xC3\x80.CXF"), (Rows{{"Citt\xC3\xA0.cxf", false}}));
    EXPECT_EQ(Found("c:\\parcelio\\fromconvert\\citt?.cxf"), (Rows{{"Citt\xC3\xA0.cxf", false}}));
}

TEST_F(FoldersTest, ListsInUpperCaseOrderByteByByteWhateverTheFolderOrder)
{
    // Pairs that lower-case or signed bytes would order otherwise: '_' lies
    // between the upper- and lower-case letters, 0xE9 above every ASCII byte.
    const std::vector<std::string> sorted = {"A1.cxf", "ab.cxf", "AB_.cxf", "a_b.cxf",
                                             "notes.txt", "Z.cxf", "\xE9.cxf"};
    // Made in neither this order nor its reverse, so the folder's own order is not the sorted one.
    for (std::size_t i : {3, 0, 5, 1, 6, 2, 4})
        MakeFile("Parcelio/FromConvert/" + sorted[i]);
    std::vector<std::string> names;
    for (const FoundFile& file : FindFiles("c:\\parcelio\\fromconvert\\*"))
        names.push_back(file.name);
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(FindFileNames("c:\\parcelio\\fromconvert\\*.CXF"),
              (std::vector<std::string>{"A1.cxf", "ab.cxf", "AB_.cxf", "a_b.cxf", "Z.cxf", "\xE9.cxf"}));
}

TEST_F(FoldersTest, NamesThePlatformCannotHoldAreNotListed)
{
    // Joined to a folder, "..\\x.cxf" would name a file one folder up.
    MakeFile("Parcelio/FromConvert/..\\x.cxf");
    MakeFile("Parcelio/FromConvert/a\\b.cxf");
    MakeFile("Parcelio/FromConvert/y.cxf");
    EXPECT_EQ(FindFileNames("c:\\parcelio\\fromconvert\\*.cxf"), std::vector<std::string>{"y.cxf"});
}

TEST_F(FoldersTest, MissingFolderGivesNothing)
{
    EXPECT_TRUE(FindFiles("c:\\parcelio\\fromconvert\\*.cxf").empty());
    MakeFile("Parcelio/file.cxf");
    EXPECT_TRUE(FindFiles("c:\\parcelio\\file.cxf\\*").empty());
}

TEST_F(FoldersTest, CreatesOneFolderOnlyWhenNew)
{
    MakeFolder("Parcelio/ToConvert");
    EXPECT_TRUE(CreateDirectory("c:\\PARCELIO\\toconvert\\Shape"));
    EXPECT_TRUE(std::filesystem::is_directory(OnC("Parcelio/ToConvert/Shape")));
    EXPECT_FALSE(CreateDirectory("c:\\parcelio\\toconvert\\SHAPE"));
    EXPECT_FALSE(CreateDirectory("c:\\parcelio\\missing\\Shape"));
}

}  // namespace
}  // namespace win
