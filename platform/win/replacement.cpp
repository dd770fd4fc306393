/*
 * Writes each output under a hidden name beside the file it replaces, then renames it over that
 * file once complete, so the earlier file survives any failure. Open resolves links to the real
 * folder and name and refuses anything but a writable regular file. It then tries to give the
 * hidden file the earlier file's owner and gives it the earlier file's mode. Where the folder
 * refuses new files, Open may instead write the file in place, keeping its earlier bytes in
 * memory. The free PutInPlace places a whole set under the folder's lock after noting its renames,
 * and CompleteInterruptedRenames can finish those renames after a kill.
 */
#include "platform/win/replacement.h"

#include "platform/win/file_bytes.h"
#include "platform/win/folder_lock.h"
#include "platform/win/hidden_file.h"
#include "platform/win/host_path.h"
#include "platform/win/linked_file.h"
#include "platform/win/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace win {
namespace {

// The most a file written in place may hold: its earlier bytes are kept in
// memory until the output is whole.
constexpr long long kEarlierBytesKept = 1 << 20;

// Permission errors and a read-only file system are the cases where the folder refuses a new
// entry, the only ones that may lead to writing in place.
bool FolderClosed(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The file's mode, or (for a user other than root, and for an immutable
// file) what the system says of writing it.
bool ReadOnly(const FolderHandle& folder, const std::string& name, const struct stat& info)
{
    return IsReadOnly(info.st_mode) || faccessat(folder.Fd(), name.c_str(), W_OK, 0) != 0;
}

// The earlier file's owner where it may be kept, then its permissions.
bool TakeOver(int fd, const struct stat& earlier)
{
    // Otherwise the file is the writer's own, as any new file.
    [[maybe_unused]] const int owned = fchown(fd, earlier.st_uid, earlier.st_gid);
    // The mode copy must succeed, unlike the owner change; the 07777 mask keeps the permission and
    // special bits but not the file type.
    return fchmod(fd, earlier.st_mode & 07777) == 0;
}

bool SameFolder(const FolderHandle& a, const FolderHandle& b)
{
    struct stat first;
    struct stat second;
    // The same device and inode mean the same folder, whatever paths the two were opened by.
    return fstat(a.Fd(), &first) == 0 && fstat(b.Fd(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

// Emptied strings leave the source not open and its inPlace_ at -1, so its destructor's Discard
// touches nothing.
Replacement::Replacement(Replacement&& other) noexcept
    : namedFolder_(std::move(other.namedFolder_)),
      namedName_(std::exchange(other.namedName_, {})),
      folder_(std::move(other.folder_)),
      targetName_(std::exchange(other.targetName_, {})),
      writtenName_(std::exchange(other.writtenName_, {})),
      target_(std::exchange(other.target_, {})),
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
        namedFolder_ = std::move(other.namedFolder_);
        namedName_ = std::exchange(other.namedName_, {});
        folder_ = std::move(other.folder_);
        targetName_ = std::exchange(other.targetName_, {});
        writtenName_ = std::exchange(other.writtenName_, {});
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
    // Open starts as an unnamed refusal, narrowed below to ReadOnly or FolderClosed, or set to
    // None on success.
    Discard();
    refusal_ = Refusal::Other;
    earlierLost_ = false;
    FolderHandle named = OpenFolder(FolderOf(hostPath), LastLink::Followed);
    LinkedFile target;
    if (!named.IsOpen() || !FollowLinks(named, NameOf(hostPath), target))
        return -1;
    struct stat earlier;
    const bool exists = fstatat(target.folder.Fd(), target.name.c_str(), &earlier, AT_SYMLINK_NOFOLLOW) == 0;
    // A missing file is made by the output; any other stat error refuses.
    if (!exists && errno != ENOENT)
        return -1;
    // Only a regular file is replaced, as writing in place could change only that.
    if (exists && !S_ISREG(earlier.st_mode))
        return -1;
    if (exists && ReadOnly(target.folder, target.name, earlier)) {
        refusal_ = Refusal::ReadOnly;
        return -1;
    }
    // State is taken over only after the checks, so the refusals above leave the object cleared.
    namedFolder_ = std::move(named);
    namedName_ = NameOf(hostPath);
    folder_ = std::move(target.folder);
    targetName_ = std::move(target.name);
    target_ = folder_.PathOf(targetName_);
    const int fd = CreateHiddenBeside(folder_, targetName_, writtenName_);
    if (fd < 0) {
        const int error = errno;
        if (FolderClosed(error)) {
            refusal_ = Refusal::FolderClosed;
            // Writing in place needs an existing file and the caller's consent; otherwise the
            // refusal stays FolderClosed.
            if (exists && inPlace == InPlace::KeepingEarlier)
                return OpenInPlace();
        }
        Clear();
        return -1;
    }
    if (exists && !TakeOver(fd, earlier)) {
        close(fd);
        unlinkat(folder_.Fd(), writtenName_.c_str(), 0);
        Clear();
        return -1;
    }
    written_ = folder_.PathOf(writtenName_);
    refusal_ = Refusal::None;
    return fd;
}

// The earlier bytes are read first, as many as the file opened holds, and
// the new ones written over them without emptying the file: a file cut
// short is never all that is left.
int Replacement::OpenInPlace()
{
    int fd;
    do
        fd = openat(folder_.Fd(), targetName_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    struct stat opened;
    std::string earlier;
    // Every step must hold: a regular file, writable, at most kEarlierBytesKept bytes, switched
    // back to blocking I/O, and read whole. A file that shrank between fstat and the read fails
    // the size match.
    const bool whole = fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       !IsReadOnly(opened.st_mode) && opened.st_size <= kEarlierBytesKept &&
                       fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                       ReadUpTo(fd, earlier, static_cast<std::size_t>(opened.st_size)) &&
                       earlier.size() == static_cast<std::size_t>(opened.st_size);
    // Back at offset zero, the caller writes over the earlier bytes; the duplicate shares that
    // offset, so PutInPlace later sees where the caller's writes ended.
    const int own = whole && lseek(fd, 0, SEEK_SET) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (own < 0) {
        if (fd >= 0)
            close(fd);
        Clear();
        return -1;
    }
    writtenName_ = targetName_;
    written_ = target_;
    inPlace_ = own;
    earlier_ = std::move(earlier);
    refusal_ = Refusal::None;
    return fd;
}

bool Replacement::TargetReadOnly() const
{
    struct stat info;
    if (inPlace_ >= 0)
        return fstat(inPlace_, &info) != 0 || IsReadOnly(info.st_mode);
    // By name, only a regular file that is there now can refuse; a missing one lets the rename go
    // ahead.
    return fstatat(folder_.Fd(), targetName_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           ReadOnly(folder_, targetName_, info);
}

bool Replacement::PutInPlace()
{
    if (!IsOpen())
        return false;
    if (TargetReadOnly()) {
        Discard();
        refusal_ = Refusal::ReadOnly;
        return false;
    }
    if (inPlace_ >= 0) {
        // The file ends where the caller's writes ended.
        const off_t end = lseek(inPlace_, 0, SEEK_CUR);
        // Writing 'new' over 'earlier bytes' leaves the offset at 3, so truncation leaves just
        // 'new'; if truncation fails, EndInPlace writes the earlier bytes back.
        const bool ended = end >= 0 && ftruncate(inPlace_, end) == 0;
        EndInPlace(ended);
        return ended;
    }
    const bool placed = renameat(folder_.Fd(), writtenName_.c_str(), folder_.Fd(), targetName_.c_str()) == 0;
    if (!placed)
        unlinkat(folder_.Fd(), writtenName_.c_str(), 0);
    Clear();
    return placed;
}

void Replacement::Discard()
{
    if (inPlace_ >= 0)
        EndInPlace(false);
    else if (IsOpen())
        unlinkat(folder_.Fd(), writtenName_.c_str(), 0);
    Clear();
}

// Closes a file written in place, with its earlier bytes written back unless
// it is kept.
void Replacement::EndInPlace(bool keep)
{
    // If either step fails, for example when a file-size limit stops the write, the file is
    // neither the old one nor the new one, and EarlierLost reports it.
    if (!keep)
        earlierLost_ = !WriteFromStart(inPlace_, earlier_) ||
                       ftruncate(inPlace_, static_cast<off_t>(earlier_.size())) != 0;
    close(inPlace_);
    inPlace_ = -1;
    Clear();
}

void Replacement::Clear()
{
    namedFolder_ = {};
    folder_ = {};
    namedName_.clear();
    targetName_.clear();
    writtenName_.clear();
    target_.clear();
    written_.clear();
    earlier_.clear();
}

bool PutInPlace(std::span<Replacement> outputs, std::span<const std::string> removals, const SetNames& names)
{
    // Used for refusals before any rename: every output is discarded, and none has been placed
    // yet.
    const auto discardAll = [&] {
        for (Replacement& output : outputs)
            output.Discard();
        return false;
    };
    const Replacement* first = nullptr;
    for (const Replacement& output : outputs)
        if (output.IsOpen() && !first)
            first = &output;
    if (!first)
        return discardAll();
    // The first open output's folder stands for the set; every other output must match it by
    // device and inode, and each removal's path must lie in it.
    const FolderHandle folder = first->NamedFolder().Duplicate();
    std::vector<NotedRename> renames;
    for (const Replacement& output : outputs)
        if (output.IsOpen()) {
            if (!SameFolder(output.NamedFolder(), folder))
                return discardAll();
            // The name given to Open, not the resolved one, is noted, so a replay resolves links
            // again.
            renames.push_back({output.WrittenName(), output.NamedName()});
        }
    std::vector<std::string> removed;
    for (const std::string& removal : removals) {
        if (FolderOf(removal) != folder.Path())
            return discardAll();
        removed.emplace_back(NameOf(removal));
    }
    // The lock is held through the note, the renames and the removals, so another program placing
    // outputs in this folder waits.
    const FolderLock lock(folder);
    if (!lock.Held()) {
        TellUnfinishedNote({lock.Path(), "blocco della cartella non riuscito"});
        return discardAll();
    }
    // Read-only is checked again under the lock, before any rename; the refusing output's own
    // PutInPlace records its ReadOnly refusal.
    for (Replacement& output : outputs)
        if (output.IsOpen() && output.TargetReadOnly()) {
            output.PutInPlace();   // refused, and so told
            return discardAll();
        }
    // A note left by a program killed among its renames is finished first;
    // one that cannot be is superseded by this set's renames.
    const NoteOutcome earlier = CompleteRenameNote(folder, names);
    const bool noted = WriteRenameNote(folder, renames, removed);
    // A note that was not acted on may block a new one, for example a folder at its name, and the
    // set then goes in place unnoted. Any other failure to write the note stops the set.
    if (!noted && earlier != NoteOutcome::NotActedOn)
        return discardAll();
    bool placed = true;
    for (Replacement& output : outputs) {
        if (placed)
            placed = output.PutInPlace();
        else
            output.Discard();
    }
    if (placed)
        for (const std::string& name : removed)
            unlinkat(folder.Fd(), name.c_str(), 0);
    if (noted)
        RemoveRenameNote(folder);
    return placed;
}

bool CompleteInterruptedRenames(const std::string& folder, const SetNames& names)
{
    // A folder that is itself a link is not entered.
    const FolderHandle handle = OpenFolder(folder, LastLink::NotFollowed);
    if (!handle.IsOpen() || !HasRenameNote(handle))
        return true;
    const FolderLock lock(handle);
    if (!lock.Held()) {
        TellUnfinishedNote({lock.Path(), "blocco della cartella non riuscito"});
        return false;
    }
    // Only a note that is gone counts as finished; Unfinished and NotActedOn both keep it.
    return CompleteRenameNote(handle, names) == NoteOutcome::None;
}

}  // namespace win
