/*
 * Opens a host path without blocking, then asks fstat what was opened, and keeps the descriptor
 * only for a regular file or a character device opened for writing. It puts the descriptor back
 * into blocking mode before returning it. The read-only test runs before open, so that O_TRUNC
 * cannot empty a protected file.
 */
#include "platform/win/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace {

// The errno for what the file is, 0 when it may be used.
int Refusal(int fd, int flags)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return errno;
    // A character device opened read-only is refused: /dev/null opens for writing but not for
    // reading.
    if (S_ISREG(info.st_mode) || (S_ISCHR(info.st_mode) && (flags & O_ACCMODE) != O_RDONLY))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
}

// Checked before the open, which may empty the file.
bool ReadOnlyFile(const std::string& hostPath)
{
    struct stat info;
    return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && IsReadOnly(info.st_mode);
}

}  // namespace

bool IsReadOnly(mode_t mode)
{
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int OpenFile(const std::string& hostPath, int flags)
{
    if ((flags & O_ACCMODE) != O_RDONLY && ReadOnlyFile(hostPath)) {
        errno = EACCES;
        return -1;
    }
    int fd;
    do
        fd = open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    int error = Refusal(fd, flags);
    if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0)
        return fd;
    close(fd);
    errno = error;
    return -1;
}

}  // namespace win
