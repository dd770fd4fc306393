/*
 * Table-driven tests of path splitting, field extraction and upper-casing; in each loop
 * SCOPED_TRACE names the input whose check fails.
 */
#include "validator/string_functions.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* fileName;
    const char* title;
};

TEST(StringFunctions, SplitPaths)
{
    // The cases cover a dotted file name, a dot only in the folder, no folder, '/' paths, mixed
    // separators, a trailing separator and the empty path.
    const PathCase cases[] = {
        {"C:\\MAPPE\\A123.B.CXF", "C:\\MAPPE\\", "A123.B.CXF", "A123"},
        {"C:\\DATI.V2\\MAPPA", "C:\\DATI.V2\\", "MAPPA", "MAPPA"},
        {"A123.CXF", "", "A123.CXF", "A123"},
        {"/home/user/mappe/a123.cxf", "/home/user/mappe/", "a123.cxf", "a123"},
        {"C:\\x/y\\Z.CXF", "C:\\x/y\\", "Z.CXF", "Z"},
        {"C:\\MAPPE\\", "C:\\MAPPE\\", "", ""},
        {"", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.fileName);
        EXPECT_EQ(TitleOf(c.path), c.title);
    }
}

TEST(StringFunctions, FieldOf)
{
    struct Case {
        const char* text;
        int n;
        const char* field;
    };
    // The cases include a leading separator, an empty middle field, blanks and tabs around a
    // field, fields past the end, and n of 0 or below.
    const Case cases[] = {
        {"475.250|155.125", 1, "475.250"},
        {"475.250|155.125", 2, "155.125"},
        {"475.250|155.125", 3, ""},
        {"|a|b", 1, "a"},
        {"a||b", 2, ""},
        {"a||b", 3, "b"},
        {"  a \t| b ", 2, "b"},
        {"", 1, ""},
        {"a|b", 0, ""},
        {"a|b", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.n));
        EXPECT_EQ(FieldOf(c.text, c.n, '|'), c.field);
    }
}

TEST(StringFunctions, UpperCasedLeavesOtherBytes)
{
    // The two bytes of the accented letter are not ASCII letters, so they come through unchanged.
    EXPECT_EQ(scrutel::UpperCased("/tmp/città/a1.cxf"), "/TMP/CITTà/A1.CXF");
}

}  // namespace
