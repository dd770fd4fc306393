/*
 * Tests the string table through its public methods and fields: how duplicate keys are ordered by
 * value, the positions returned by Insert and Find, unsigned byte order, unique and unsorted
 * modes, and capacity growth. EntriesOf reads the table back in position order so that whole
 * tables can be compared at once.
 */
#include "validator/sorted_string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const CSortedStringTable& table)
{
    Entries entries;
    for (int i = 0; i < table.count; ++i)
        entries.emplace_back(table.KeyAt(i), table.ValueAt(i));
    return entries;
}

// A sorted table that allows duplicates, with the three "12" entries inserted out of value order.
CSortedStringTable Buildings()
{
    CSortedStringTable table(0, 1, 100);
    table.Insert("12", "b");
    table.Insert("12", "a");
    table.Insert("11", "x");
    table.Insert("12", "c");
    return table;
}

TEST(SortedStringTable, DuplicateKeysInOrderOfValues)
{
    CSortedStringTable table = Buildings();
    EXPECT_EQ(EntriesOf(table), (Entries{{"11", "x"}, {"12", "a"}, {"12", "b"}, {"12", "c"}}));
    EXPECT_EQ(table.Find("12"), 1);
    EXPECT_EQ(table.Find("11"), 0);

    // After 12/a is removed, 12/b shifts down to position 1 and becomes the first "12".
    EXPECT_TRUE(table.RemoveAt(1));
    EXPECT_EQ(table.Find("12"), 1);
    EXPECT_EQ(table.ValueAt(1), "b");
    // With three entries left, position 3 is past the end.
    EXPECT_FALSE(table.RemoveAt(3));
    EXPECT_FALSE(table.RemoveAt(-1));
    EXPECT_EQ(table.KeyAt(3), "");
    EXPECT_EQ(table.ValueAt(-1), "");
}

TEST(SortedStringTable, InsertReturnsPositionAndEqualValueGoesInFront)
{
    CSortedStringTable table(0, 1, 100);
    EXPECT_EQ(table.Insert("5", "m"), 0);
    EXPECT_EQ(table.Insert("5", "z"), 1);
    // A pair equal in both key and value goes in front of the existing one.
    EXPECT_EQ(table.Insert("5", "m"), 0);
    // An empty value is stored as a lone NUL; "3" sorts before "5", so it takes position 0.
    EXPECT_EQ(table.Insert("3", ""), 0);
    EXPECT_EQ(EntriesOf(table), (Entries{{"3", ""}, {"5", "m"}, {"5", "m"}, {"5", "z"}}));
}

TEST(SortedStringTable, FindGivesComplementOfInsertionPoint)
{
    CSortedStringTable table(0, 1, 100);
    table.Insert("11", "");
    table.Insert("12", "");
    // "115" sorts between "11" and "12", so its insertion point is 1 and Find returns ~1 = -2.
    EXPECT_EQ(table.Find("115"), -2);
    EXPECT_EQ(table.Find("10"), -1);
    EXPECT_EQ(table.Find("13"), -3);
    // In an empty table the insertion point is 0, so Find returns -1.
    EXPECT_EQ(CSortedStringTable(0, 1, 100).Find("1"), -1);
}

TEST(SortedStringTable, KeysCompareAsUnsignedBytes)
{
    CSortedStringTable table(0, 1, 10);
    table.Insert("\xe0", "");
    table.Insert("z", "");
    table.Insert("Z", "");
    // Byte values are 0x5A for 'Z', 0x7A for 'z' and 0xE0, compared as unsigned.
    EXPECT_EQ(EntriesOf(table), (Entries{{"Z", ""}, {"z", ""}, {"\xe0", ""}}));
}

TEST(SortedStringTable, UniqueAndUnsortedTables)
{
    CSortedStringTable unique(1, 1, 4);
    EXPECT_EQ(unique.Insert("a", "1"), 0);
    // In a unique table a repeated key is refused whatever its value, and count stays at 1.
    EXPECT_EQ(unique.Insert("a", "2"), -1);
    EXPECT_EQ(unique.count, 1);

    CSortedStringTable unsorted(0, 0, 4);
    EXPECT_EQ(unsorted.Insert("b", "1"), 0);
    EXPECT_EQ(unsorted.Insert("a", "2"), 1);
    EXPECT_EQ(unsorted.Insert("b", "3"), 2);
    // An unsorted table keeps arrival order, and Find returns the first match in that order.
    EXPECT_EQ(unsorted.Find("b"), 0);
    EXPECT_EQ(unsorted.Find("c"), -1);
}

// Entries must survive the block's moves as it grows in 1024-byte steps.
TEST(SortedStringTable, GrowsInStepsAndKeepsEntries)
{
    CSortedStringTable table(0, 1, 100);
    EXPECT_EQ(table.bufferCapacity, 0u);
    EXPECT_EQ(table.referenceCapacity, 0);
    table.Insert("1", "x");
    EXPECT_EQ(table.bufferCapacity, 1024u);
    EXPECT_EQ(table.referenceCapacity, 101);

    for (int i = 2; i <= 500; ++i)
        table.Insert(std::to_string(i), std::to_string(i * 7) + "|" + std::to_string(i));
    EXPECT_EQ(table.count, 500);
    // References grow 101, 202, 303, 404, then 505 at the 405th insert.
    EXPECT_EQ(table.referenceCapacity, 505);
    EXPECT_EQ(table.bufferCapacity % 1024, 0u);
    EXPECT_GE(table.bufferCapacity, table.bufferEnd);
    // Rounding up leaves at most 1024 spare bytes after the last growth.
    EXPECT_LT(table.bufferCapacity - table.bufferEnd, 1024u + 1);
    for (int i = 2; i <= 500; ++i) {
        int at = table.Find(std::to_string(i));
        ASSERT_GE(at, 0);
        EXPECT_EQ(table.ValueAt(at), std::to_string(i * 7) + "|" + std::to_string(i));
    }
}

}  // namespace
