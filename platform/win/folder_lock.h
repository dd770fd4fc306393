// The lock that two programs putting outputs of one folder in place take
// turns by.
#pragma once

#include "platform/win/folder_handle.h"

namespace win {

// Held while a folder's noted outputs are renamed into place or a note is
// finished. It is a hidden file of the folder, locked and removed by its
// holder, so that it holds also for a folder that may not be read (which
// cannot itself be locked); a program that waited for it takes the next one.
class FolderLock {
public:
    explicit FolderLock(const FolderHandle& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when it could not be taken: the folder cannot hold the file, or
    // something that is no file of ours stands under its name.
    bool Held() const { return fd_ >= 0; }
    std::string Path() const { return folder_.PathOf(kName); }

    static constexpr const char* kName = ".renames.lock";

private:
    const FolderHandle& folder_;
    int fd_ = -1;
};

}  // namespace win
