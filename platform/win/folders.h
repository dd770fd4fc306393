// Folder search and creation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

struct FoundFile {
    std::string name;   // as stored on disk, no folder
    bool isFolder = false;
};

// Entries of the pattern's folder whose names match its last component
// ('*' and '?', without regard to case), sorted as the platform's file system
// lists them: by upper-case form, byte by byte. Names that differ only by case
// (possible here, not there) keep a fixed order among themselves. A name
// holding '\\', which the platform cannot hold, is not listed.
// A missing folder gives no entries.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// Names of the files (not folders) that FindFiles gives for the pattern, in its order.
std::vector<std::string> FindFileNames(std::string_view pattern);

// Creates one folder; false when it exists already or cannot be made.
bool CreateDirectory(std::string_view path);

}  // namespace win
