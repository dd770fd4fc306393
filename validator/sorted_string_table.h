// Key/value string pairs in one byte block, kept in key order when sorted,
// duplicate keys allowed unless unique.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct CSortedStringTable {
    CSortedStringTable(int unique, int sorted, int growBy);

    // The position of the new entry, or -1 when nothing was stored.
    int Insert(const std::string& key, const std::string& value);

    // The first entry with that key; when none, -(insertion point) - 1 in a
    // sorted table and -1 in an unsorted one.
    int Find(const std::string& key) const;

    // Copies; empty for a position outside the table.
    std::string KeyAt(int i) const;
    std::string ValueAt(int i) const;

    // Removes only the reference: the bytes stay in the block.
    bool RemoveAt(int i);

    // Entries are key NUL value NUL; references are offsets into the block,
    // so that they survive its moves.
    std::unique_ptr<char[]> bufferStart;
    std::size_t bufferEnd = 0;
    std::size_t bufferCapacity = 0;
    std::unique_ptr<std::size_t[]> references;
    int count = 0;
    int referenceCapacity = 0;
    int growBy = 0;
    int unique = 0;
    int sorted = 0;

private:
    bool Reserve(std::size_t extraBytes, int extraEntries);
    const char* KeyPtr(int i) const;
    const char* ValuePtr(int i) const;
};
