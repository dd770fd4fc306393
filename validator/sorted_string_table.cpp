/*
 * Stores string pairs for lookup by key. Insert writes the key and the value back to back, each
 * ending in NUL, at the end of one growing byte block and records that offset in the references
 * array. Only the references array is reordered to keep key order. Find scans linearly when
 * unsorted and binary-searches otherwise, returning the first of several equal keys. Reserve grows
 * both arrays before anything is written, and RemoveAt drops only a reference, so bufferEnd never
 * goes down.
 */
#include "validator/sorted_string_table.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

// When Reserve grows the byte block, the new capacity is a multiple of this.
constexpr std::size_t kBlockStep = 1024;

}  // namespace

CSortedStringTable::CSortedStringTable(int uniqueKeys, int sortedKeys, int growStep)
    : growBy(growStep), unique(uniqueKeys), sorted(sortedKeys)
{
}

const char* CSortedStringTable::KeyPtr(int i) const
{
    // References are offsets, so a reallocated block leaves them valid; i must lie in 0..count-1,
    // since callers check the range.
    return bufferStart.get() + references[static_cast<std::size_t>(i)];
}

const char* CSortedStringTable::ValuePtr(int i) const
{
    const char* key = KeyPtr(i);
    // The value starts just past the key's terminating NUL.
    return key + std::strlen(key) + 1;
}

int CSortedStringTable::Find(const std::string& key) const
{
    if (!sorted) {
        for (int i = 0; i < count; ++i)
            if (std::strcmp(key.c_str(), KeyPtr(i)) == 0)
                return i;
        return -1;
    }
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = std::strcmp(key.c_str(), KeyPtr(middle));
        if (order < 0) {
            high = middle - 1;
        } else if (order > 0) {
            low = middle + 1;
        } else {
            // The binary search can land on any one of several equal keys, so it steps back to the
            // first. Insert's duplicate ordering and the repeated Find-then-RemoveAt loop in
            // CheckBuildings rely on this.
            while (middle > 0 && std::strcmp(key.c_str(), KeyPtr(middle - 1)) == 0)
                --middle;
            return middle;
        }
    }
    // Here ~low equals -low - 1. With keys 11 and 12, searching for 115 ends with low at 1, so
    // Find returns -2.
    return ~low;
}

bool CSortedStringTable::Reserve(std::size_t extraBytes, int extraEntries)
{
    std::unique_ptr<std::size_t[]> newReferences;
    int newReferenceCapacity = referenceCapacity;
    // References grow by growBy plus the request, with a negative growBy counted as 0. The first
    // insert with growBy 100 gives 0 + 100 + 1 = 101.
    if (count + extraEntries > referenceCapacity) {
        newReferenceCapacity = referenceCapacity + std::max(growBy, 0) + extraEntries;
        newReferences.reset(new (std::nothrow) std::size_t[static_cast<std::size_t>(newReferenceCapacity)]);
        if (!newReferences)
            return false;
    }
    std::unique_ptr<char[]> newBuffer;
    std::size_t newCapacity = bufferCapacity;
    if (bufferEnd + extraBytes > bufferCapacity) {
        // Rounds up to the next multiple of 1024 strictly above the need. The first entry "1"/"x"
        // needs 4 bytes and gets 1024, while a need of exactly 1024 gets 2048.
        newCapacity = (bufferEnd + extraBytes + kBlockStep) / kBlockStep * kBlockStep;
        newBuffer.reset(new (std::nothrow) char[newCapacity]);
        if (!newBuffer)
            return false;
    }
    // Both allocations are made before either is installed, so a failed allocation leaves the
    // table unchanged.
    if (newReferences) {
        if (count > 0)
            std::memcpy(newReferences.get(), references.get(), static_cast<std::size_t>(count) * sizeof(std::size_t));
        references = std::move(newReferences);
        referenceCapacity = newReferenceCapacity;
    }
    if (newBuffer) {
        if (bufferEnd > 0)
            std::memcpy(newBuffer.get(), bufferStart.get(), bufferEnd);
        bufferStart = std::move(newBuffer);
        bufferCapacity = newCapacity;
    }
    return true;
}

int CSortedStringTable::Insert(const std::string& key, const std::string& value)
{
    // A lookup is needed only for the sorted position or the uniqueness check; an unsorted table
    // that allows duplicates just appends.
    int found = (sorted || unique) ? Find(key) : -1;
    if (unique && found >= 0)
        return -1;
    // Lengths come from strlen, so a string holding a NUL is stored only up to that NUL.
    std::size_t keyBytes = std::strlen(key.c_str()) + 1;
    std::size_t valueBytes = std::strlen(value.c_str()) + 1;
    if (count == INT_MAX || !Reserve(keyBytes + valueBytes, 1))
        return -1;
    int position = count;
    if (sorted) {
        // Among equal keys, the new entry goes before the first one whose value is not smaller.
        // Inserting 5/m into {5/m, 5/z} therefore returns position 0.
        position = found < 0 ? ~found : found;
        while (found >= 0 && position < count && std::strcmp(key.c_str(), KeyPtr(position)) == 0 &&
               std::strcmp(value.c_str(), ValuePtr(position)) > 0)
            ++position;
        std::size_t* base = references.get();
        // Shifts the references from position onward up by one; Reserve has already made room for
        // the extra slot.
        std::memmove(base + position + 1, base + position, static_cast<std::size_t>(count - position) * sizeof(std::size_t));
    }
    // The bytes always go at the block's end, whatever the entry's position.
    references[static_cast<std::size_t>(position)] = bufferEnd;
    std::memcpy(bufferStart.get() + bufferEnd, key.c_str(), keyBytes);
    std::memcpy(bufferStart.get() + bufferEnd + keyBytes, value.c_str(), valueBytes);
    bufferEnd += keyBytes + valueBytes;
    ++count;
    return position;
}

std::string CSortedStringTable::KeyAt(int i) const
{
    return i >= 0 && i < count ? std::string(KeyPtr(i)) : std::string();
}

std::string CSortedStringTable::ValueAt(int i) const
{
    return i >= 0 && i < count ? std::string(ValuePtr(i)) : std::string();
}

bool CSortedStringTable::RemoveAt(int i)
{
    if (i < 0 || i >= count)
        return false;
    std::size_t* base = references.get();
    // Closes the gap in the references; the removed entry's bytes stay in the block and are never
    // reused.
    std::memmove(base + i, base + i + 1, static_cast<std::size_t>(count - i - 1) * sizeof(std::size_t));
    --count;
    return true;
}
