#include "platform/win/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace {

// Each try finds the file its holder removed; only a run of others' turns
// takes more than a few.
constexpr int kAttempts = 1000;

int OpenLockFile(int folderFd)
{
    int fd = openat(folderFd, FolderLock::kName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        // Another user's program opens it to wait its turn, whatever the umask.
        [[maybe_unused]] const int readable = fchmod(fd, 0644);
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    return openat(folderFd, FolderLock::kName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FolderLock::FolderLock(const FolderHandle& folder) : folder_(folder)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = OpenLockFile(folder.Fd());
        if (fd < 0 && errno == ENOENT)
            continue;   // its holder removed it meanwhile
        if (fd < 0)
            return;
        struct stat held;
        struct stat named;
        bool locked = fstat(fd, &held) == 0 && S_ISREG(held.st_mode);
        while (locked && flock(fd, LOCK_EX) != 0)
            locked = errno == EINTR;
        if (locked && fstatat(folder.Fd(), kName, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
            fd_ = fd;
            return;
        }
        close(fd);
        if (!locked)
            return;
    }
}

FolderLock::~FolderLock()
{
    if (fd_ < 0)
        return;
    unlinkat(folder_.Fd(), kName, 0);
    close(fd_);
}

}  // namespace win
