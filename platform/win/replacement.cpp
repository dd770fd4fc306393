#include "platform/win/replacement.h"

#include "platform/win/host_path.h"
#include "platform/win/open_file.h"
#include "platform/win/file_bytes.h"
#include "platform/win/rename_note.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

namespace win {
namespace {

// Tries with other numbers when a name is taken (by a run that was killed,
// or by another output of this one).
constexpr int kNameAttempts = 100;

// As many links as the system itself follows in one path.
constexpr int kLinkHops = 40;

// The most a file written in place may hold: its earlier bytes are kept in
// memory until the output is whole.
constexpr long long kEarlierBytesKept = 1 << 20;

int OpenRetrying(const std::string& path, int flags)
{
    int fd;
    do
        fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// The file a path names, its links followed, also to a file not made yet, as
// a plain write would make it; "" when the links cannot be followed.
std::string LinkedFile(std::string path)
{
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(info.st_mode))
            return path;
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), linked.data(), linked.size());
        if (length <= 0 || static_cast<std::size_t>(length) == linked.size())
            return {};
        linked.resize(static_cast<std::size_t>(length));
        path = linked.starts_with('/') ? linked : InFolder(FolderOf(path), linked);
    }
    return {};
}

// The name cut to at most `size` bytes, never inside a UTF-8 character.
std::string_view Cut(std::string_view name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

// A new file beside the target, under a name that fits the file system; its
// name in `written`. -1, with errno, when the folder cannot hold one.
int CreateBeside(const std::string& target, std::string& written)
{
    const std::string folder = FolderOf(target);
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::string pid = std::to_string(getpid());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string tail = "." + pid + "-" + std::to_string(attempt) + ".new";
        const std::size_t room = nameMax > tail.size() + 1 ? nameMax - tail.size() - 1 : 0;
        std::string hidden(1, '.');
        hidden.append(Cut(NameOf(target), room)).append(tail);
        written = InFolder(folder, hidden);
        const int fd = OpenRetrying(written, O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool FolderClosed(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

bool ReadOnly(const std::string& path, const struct stat& info)
{
    return IsReadOnly(info.st_mode) || access(path.c_str(), W_OK) != 0;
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
    : target_(std::exchange(other.target_, {})),
      written_(std::exchange(other.written_, {})),
      inPlace_(std::exchange(other.inPlace_, -1)),
      earlier_(std::exchange(other.earlier_, {})),
      refusal_(other.refusal_),
      earlierLost_(other.earlierLost_)
{
}

Replacement& Replacement::operator=(Replacement&& other) noexcept
{
    if (this != &other) {
        Discard();
        target_ = std::exchange(other.target_, {});
        written_ = std::exchange(other.written_, {});
        inPlace_ = std::exchange(other.inPlace_, -1);
        earlier_ = std::exchange(other.earlier_, {});
        refusal_ = other.refusal_;
        earlierLost_ = other.earlierLost_;
    }
    return *this;
}

int Replacement::Open(const std::string& hostPath, InPlace inPlace)
{
    Discard();
    refusal_ = Refusal::Other;
    earlierLost_ = false;
    const std::string target = LinkedFile(hostPath);
    if (target.empty())
        return -1;
    struct stat earlier;
    const bool exists = stat(target.c_str(), &earlier) == 0;
    if (!exists && errno != ENOENT)
        return -1;
    // Only a regular file is replaced, as writing in place could change only that.
    if (exists && !S_ISREG(earlier.st_mode))
        return -1;
    if (exists && ReadOnly(target, earlier)) {
        refusal_ = Refusal::ReadOnly;
        return -1;
    }
    std::string written;
    const int fd = CreateBeside(target, written);
    if (fd < 0) {
        if (!FolderClosed(errno))
            return -1;
        refusal_ = Refusal::FolderClosed;
        return exists && inPlace == InPlace::KeepingEarlier ? OpenInPlace(target, earlier.st_size) : -1;
    }
    if (exists && !TakeOver(fd, earlier)) {
        close(fd);
        unlink(written.c_str());
        return -1;
    }
    target_ = target;
    written_ = std::move(written);
    refusal_ = Refusal::None;
    return fd;
}

// The earlier bytes are read first, and the new ones written over them
// without emptying the file: a file cut short is never all that is left.
int Replacement::OpenInPlace(const std::string& target, long long earlierSize)
{
    if (earlierSize > kEarlierBytesKept)
        return -1;
    const int fd = OpenRetrying(target, O_RDWR);
    if (fd < 0)
        return -1;
    std::string earlier;
    const bool whole = ReadUpTo(fd, earlier, static_cast<std::size_t>(earlierSize)) &&
                       earlier.size() == static_cast<std::size_t>(earlierSize);
    const int own = whole && lseek(fd, 0, SEEK_SET) == 0
                        ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (own < 0) {
        close(fd);
        return -1;
    }
    target_ = written_ = target;
    inPlace_ = own;
    earlier_ = std::move(earlier);
    refusal_ = Refusal::None;
    return fd;
}

bool Replacement::PutInPlace()
{
    if (!IsOpen())
        return false;
    if (inPlace_ >= 0) {
        // The file ends where the caller's writes ended.
        const off_t end = lseek(inPlace_, 0, SEEK_CUR);
        const bool ended = end >= 0 && ftruncate(inPlace_, end) == 0;
        EndInPlace(ended);
        return ended;
    }
    const bool placed = rename(written_.c_str(), target_.c_str()) == 0;
    if (!placed)
        unlink(written_.c_str());
    Clear();
    return placed;
}

void Replacement::Discard()
{
    if (inPlace_ >= 0)
        EndInPlace(false);
    else if (IsOpen())
        unlink(written_.c_str());
    Clear();
}

// Closes a file written in place, with its earlier bytes written back unless
// it is kept.
void Replacement::EndInPlace(bool keep)
{
    if (!keep)
        earlierLost_ = !WriteFromStart(inPlace_, earlier_) ||
                       ftruncate(inPlace_, static_cast<off_t>(earlier_.size())) != 0;
    close(inPlace_);
    inPlace_ = -1;
    Clear();
}

void Replacement::Clear()
{
    target_.clear();
    written_.clear();
    earlier_.clear();
}

bool PutInPlace(const std::string& folder, std::span<Replacement> outputs, std::span<const std::string> removals)
{
    const FolderLock lock(folder);
    std::vector<NotedRename> renames;
    for (const Replacement& output : outputs)
        if (output.IsOpen())
            renames.push_back({output.WrittenPath(), output.Target()});
    // A note left by a program killed among its renames is finished first, not overwritten.
    const bool noted = CompleteRenameNote(folder) && WriteRenameNote(folder, renames, removals);
    bool placed = noted;
    for (Replacement& output : outputs) {
        if (placed)
            placed = output.PutInPlace();
        else
            output.Discard();
    }
    if (placed)
        for (const std::string& removal : removals)
            std::remove(removal.c_str());
    if (noted)
        RemoveRenameNote(folder);
    return placed;
}

bool CompleteInterruptedRenames(const std::string& folder)
{
    if (!HasRenameNote(folder))
        return true;
    const FolderLock lock(folder);
    return CompleteRenameNote(folder);
}

}  // namespace win
