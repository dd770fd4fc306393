/*
 * Owns one folder descriptor, opened with O_PATH so that it serves only as a base for calls
 * relative to it, together with the host path it was opened by. A move hands over both and leaves
 * the source closed at -1. Destruction closes the descriptor.
 */
#include "platform/win/folder_handle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace win {
namespace {

int OpenAt(int at, const std::string& path, int flags)
{
    int fd;
    // Retries when a signal interrupts the call. O_DIRECTORY makes anything but a folder fail, and
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    do
        fd = openat(at, path.c_str(), flags | O_PATH | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0)
        close(fd_);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {}))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

FolderHandle FolderHandle::Duplicate() const
{
    // A failed fcntl gives -1, so the copy comes back closed.
    return {fd_ >= 0 ? fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1, path_};
}

FolderHandle FolderHandle::Open(std::string_view relative) const
{
    // "." duplicates the descriptor rather than opening the folder again.
    if (relative == ".")
        return Duplicate();
    const std::string path(relative);
    // openat ignores fd_ for an absolute path, so that path is kept as it is; any other path is
    // joined to this folder's path.
    return {OpenAt(fd_, path, 0), relative.starts_with('/') ? path : PathOf(relative)};
}

FolderHandle OpenFolder(const std::string& hostPath, LastLink lastLink)
{
    // O_NOFOLLOW concerns only the last component.
    return {OpenAt(AT_FDCWD, hostPath, lastLink == LastLink::NotFollowed ? O_NOFOLLOW : 0), hostPath};
}

}  // namespace win
