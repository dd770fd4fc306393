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
// ('*' and '?', without regard to case), in the order the folder returns them.
// A missing folder gives no entries.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// Names of the files (not folders) that FindFiles gives for the pattern, in its order.
std::vector<std::string> FindFileNames(std::string_view pattern);

// Creates one folder; false when it exists already or cannot be made.
bool CreateDirectory(std::string_view path);

}  // namespace win
