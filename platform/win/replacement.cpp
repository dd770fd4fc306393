#include "platform/win/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace win {
namespace {

// Tries with other numbers when a name is taken (by a run that was killed,
// or by another output of this one).
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

int OpenRetrying(const std::string& path, int flags)
{
    int fd;
    do
        fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A new file beside the target; its name in `written`. -1, with errno, when
// the folder cannot hold one.
int CreateBeside(const std::string& target, std::string& written)
{
    const std::string stem = FolderOf(target) + "." + NameOf(target) + "." + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        written = stem + std::to_string(attempt) + ".new";
        const int fd = OpenRetrying(written, O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The earlier file's owner where it may be kept, then its permissions.
bool TakeOver(int fd, const struct stat& earlier)
{
    // Otherwise the file is the writer's own, as any new file.
    [[maybe_unused]] const int owned = fchown(fd, earlier.st_uid, earlier.st_gid);
    return fchmod(fd, earlier.st_mode & 07777) == 0;
}

// Held while outputs of a folder are renamed into place: two runs putting
// their sets into one folder take turns.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : fd_(OpenRetrying(folder, O_RDONLY | O_DIRECTORY))
    {
        if (fd_ >= 0)
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

}  // namespace

Replacement::Replacement(Replacement&& other) noexcept
    : target_(std::exchange(other.target_, {})), written_(std::exchange(other.written_, {}))
{
}

Replacement& Replacement::operator=(Replacement&& other) noexcept
{
    if (this != &other) {
        Discard();
        target_ = std::exchange(other.target_, {});
        written_ = std::exchange(other.written_, {});
    }
    return *this;
}

int Replacement::Open(const std::string& hostPath)
{
    Discard();
    std::string target = hostPath;
    struct stat earlier;
    const bool exists = stat(hostPath.c_str(), &earlier) == 0;
    if (exists) {
        // Only what writing in place could change is replaced: a regular
        // file that may be written; through a link, the file it names.
        if (!S_ISREG(earlier.st_mode) || access(hostPath.c_str(), W_OK) != 0)
            return -1;
        char real[PATH_MAX];
        if (!realpath(hostPath.c_str(), real))
            return -1;
        target = real;
    } else if (errno != ENOENT) {
        return -1;
    }
    std::string written;
    int fd = CreateBeside(target, written);
    if (fd < 0 && exists && (errno == EACCES || errno == EPERM)) {
        written = target;
        fd = OpenRetrying(target, O_WRONLY | O_TRUNC);
    }
    if (fd < 0)
        return -1;
    if (exists && written != target && !TakeOver(fd, earlier)) {
        close(fd);
        unlink(written.c_str());
        return -1;
    }
    target_ = std::move(target);
    written_ = std::move(written);
    return fd;
}

bool Replacement::PutInPlace()
{
    if (!IsOpen())
        return false;
    const bool placed = written_ == target_ || rename(written_.c_str(), target_.c_str()) == 0;
    if (!placed)
        unlink(written_.c_str());
    target_.clear();
    written_.clear();
    return placed;
}

void Replacement::Discard()
{
    // A file written in place cannot be given back: it is left empty rather
    // than half-written, so that no reader takes it for whole.
    if (IsOpen()) {
        [[maybe_unused]] const int gone = written_ != target_ ? unlink(written_.c_str()) : truncate(target_.c_str(), 0);
    }
    target_.clear();
    written_.clear();
}

bool PutInPlace(std::span<Replacement> outputs)
{
    if (outputs.empty())
        return true;
    const FolderLock lock(FolderOf(outputs.front().Target()));
    bool placed = true;
    for (Replacement& output : outputs) {
        if (placed)
            placed = output.PutInPlace();
        else
            output.Discard();
    }
    return placed;
}

}  // namespace win
