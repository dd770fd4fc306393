// A folder held by its descriptor, for calls made relative to it: what is
// found, renamed or removed there is in that folder, whatever its path names
// meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/host_path.h"

namespace win {

class FolderHandle {
public:
    FolderHandle() = default;
    FolderHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The host path it was opened by: for messages, and for calls that take a path.
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return InFolder(path_, name); }

    // Another descriptor on the same folder; closed when that fails.
    FolderHandle Duplicate() const;

    // The folder a path relative to this one names, links on the way followed
    // by the kernel; closed, with errno, when it cannot be opened.
    FolderHandle Open(std::string_view relative) const;

private:
    int fd_ = -1;
    std::string path_;
};

enum class LastLink { Followed, NotFollowed };

// Opens a folder by its host path for calls relative to it (not to list it: a
// folder that may not be read opens too). The links on the way are followed
// by the kernel, as for any path; a link that is the last component only
// when asked. Closed, with errno, when it cannot be opened.
FolderHandle OpenFolder(const std::string& hostPath, LastLink lastLink);

}  // namespace win
