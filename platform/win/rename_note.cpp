/*
 * Keeps a set's pending renames and removals as a note in the folder and replays them on a later
 * start. WriteRenameNote stores each entry as a kind byte followed by NUL-ended names, in a hidden
 * file that is then renamed over the note's name, so the note is either whole or absent.
 * CompleteRenameNote reads, parses and vets the note before trying any entry, and removes it only
 * when every entry is done. The reason a note is left goes to a list, once for each path and
 * reason, until TakeUnfinishedNotes empties it.
 */
#include "platform/win/rename_note.h"

#include "platform/win/file_bytes.h"
#include "platform/win/hidden_file.h"
#include "platform/win/linked_file.h"
#include "platform/win/name_case.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace win {
namespace {

// A set's note holds a few dozen names: no note of ours is longer.
constexpr std::size_t kNoteLimit = std::size_t{1} << 20;

// Each entry is its kind, then its names, each ended by a NUL (no name holds one).
constexpr char kRename = 'R';
constexpr char kRemoval = 'D';

constexpr const char* kNotActedOn = "nota delle rinomine non eseguita: ";

// A function-local static: one list for the whole process, built on first use.
std::vector<UnfinishedNote>& Told()
{
    static std::vector<UnfinishedNote> told;
    return told;
}

struct Entry {
    char kind;
    std::string first;
    std::string second;
};

bool IsBareName(std::string_view name)
{
    // Empty, '.', '..' and anything holding '/' could reach the folder itself, its parent or
    // somewhere else.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool IsOneOf(std::span<const std::string> names, std::string_view name)
{
    // Case is ignored, so a note's 'B.SHP' matches the set's 'b.shp'.
    return IsBareName(name) &&
           std::any_of(names.begin(), names.end(), [&](const std::string& own) { return EqualIgnoringCase(own, name); });
}

// The entries; false for bytes that no note of ours holds.
bool Parse(const std::string& note, std::vector<Entry>& entries)
{
    std::size_t at = 0;
    // Takes the bytes up to the next NUL and steps past it; with no NUL left, the note is cut
    // short and the name fails.
    const auto name = [&](std::string& taken) {
        const std::size_t end = note.find('\0', at);
        if (end == std::string::npos)
            return false;
        taken = note.substr(at, end - at);
        at = end + 1;
        return true;
    };
    while (at < note.size()) {
        Entry entry{note[at++], {}, {}};
        // An unknown kind byte, or a rename lacking two NUL-ended names, rejects the whole note:
        // 'R' 'x\0' 'y\0' is one rename of x to y, while a leading 'X' fails.
        if (!(entry.kind == kRename && name(entry.first) && name(entry.second)) &&
            !(entry.kind == kRemoval && name(entry.first)))
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

// The entry that names what is not the set's own, if any.
const Entry* Foreign(const std::vector<Entry>& entries, const SetNames& names)
{
    for (const Entry& entry : entries) {
        // A rename's source need only be a bare name (Rename checks it again), but its destination
        // must be one of the placed names; a removal must name one of the removed names.
        const bool own = entry.kind == kRename ? IsBareName(entry.first) && IsOneOf(names.placed, entry.second)
                                               : IsOneOf(names.removed, entry.first);
        if (!own)
            return &entry;
    }
    return nullptr;
}

void Tell(const FolderHandle& folder, std::string why)
{
    TellUnfinishedNote({folder.PathOf(kRenameNoteName), kNotActedOn + why});
}

// The note's bytes, when it is a regular file of this user; told otherwise.
bool ReadNote(const FolderHandle& folder, std::string& note)
{
    struct stat info;
    // O_NOFOLLOW turns a link at the note's name into ELOOP, and O_NONBLOCK keeps a FIFO there
    // from blocking the open.
    const int fd = openat(folder.Fd(), kRenameNoteName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool file = fd >= 0 ? fstat(fd, &info) == 0 && S_ISREG(info.st_mode) : errno != ELOOP;
    // Reading one byte past the limit tells a note of exactly kNoteLimit bytes from a longer one,
    // which is refused.
    const bool read = fd >= 0 && file && info.st_uid == geteuid() && ReadUpTo(fd, note, kNoteLimit + 1) &&
                      note.size() <= kNoteLimit;
    if (fd >= 0)
        close(fd);
    if (!file)
        Tell(folder, "non è un file");
    else if (fd >= 0 && info.st_uid != geteuid())
        Tell(folder, "di un altro utente");
    else if (!read)
        Tell(folder, "non leggibile");
    return read;
}

// A rename the note asks for: of a temporary file of this user beside the
// file the name leads to, named after it. False when it is left undone.
bool Rename(const FolderHandle& folder, const Entry& entry)
{
    LinkedFile target;
    struct stat info;
    // The noted destination is resolved to the real file, and the source must be that file's
    // hidden name in the same folder.
    if (!FollowLinks(folder, entry.second, target) || !IsHiddenBeside(entry.first, target.name))
        return false;
    // A missing temporary file counts as already renamed; any other stat error leaves the entry
    // undone.
    if (fstatat(target.folder.Fd(), entry.first.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;   // made before the kill
    // Only a regular file of this user is renamed; ENOENT from renameat also counts as done.
    return S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
           (renameat(target.folder.Fd(), entry.first.c_str(), target.folder.Fd(), target.name.c_str()) == 0 ||
            errno == ENOENT);
}

bool Remove(const FolderHandle& folder, const Entry& entry)
{
    // An already missing file counts as removed.
    return unlinkat(folder.Fd(), entry.first.c_str(), 0) == 0 || errno == ENOENT;
}

void AddName(std::string& note, std::string_view name)
{
    note += name;
    note += '\0';
}

}  // namespace

bool HasRenameNote(const FolderHandle& folder)
{
    struct stat info;
    // Links are not followed, so anything at the note's name counts, and a planted link or folder
    // is told rather than ignored.
    return fstatat(folder.Fd(), kRenameNoteName, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool WriteRenameNote(const FolderHandle& folder, std::span<const NotedRename> renames,
                     std::span<const std::string> removals)
{
    std::string note;
    for (const NotedRename& rename : renames) {
        note += kRename;
        AddName(note, rename.from);
        AddName(note, rename.to);
    }
    for (const std::string& removal : removals) {
        note += kRemoval;
        AddName(note, removal);
    }
    std::string hidden;
    // The note is written beside its name and then renamed over it, so a kill leaves either the
    // earlier note or the new one whole.
    const int fd = CreateHiddenBeside(folder, kRenameNoteName, hidden);
    if (fd < 0)
        return false;
    const bool written = WriteFromStart(fd, note);
    // A failing close also fails the write.
    if (close(fd) == 0 && written && renameat(folder.Fd(), hidden.c_str(), folder.Fd(), kRenameNoteName) == 0)
        return true;
    // errno is kept across the cleanup so the caller sees the first failure.
    const int error = errno;
    unlinkat(folder.Fd(), hidden.c_str(), 0);
    errno = error;
    return false;
}

NoteOutcome CompleteRenameNote(const FolderHandle& folder, const SetNames& names)
{
    if (!HasRenameNote(folder))
        return NoteOutcome::None;
    std::string note;
    if (!ReadNote(folder, note))
        return NoteOutcome::NotActedOn;
    std::vector<Entry> entries;
    if (!Parse(note, entries)) {
        Tell(folder, "non leggibile");
        return NoteOutcome::NotActedOn;
    }
    if (const Entry* foreign = Foreign(entries, names)) {
        Tell(folder, "voce estranea al set: " + (foreign->kind == kRename ? foreign->first + " -> " + foreign->second
                                                                         : foreign->first));
        return NoteOutcome::NotActedOn;
    }
    const Entry* undone = nullptr;
    // Every entry is tried even after one fails; only the first failure is told.
    for (const Entry& entry : entries)
        if (!(entry.kind == kRename ? Rename(folder, entry) : Remove(folder, entry)) && !undone)
            undone = &entry;
    if (undone) {
        Tell(folder, (undone->kind == kRename ? "rinomina non riuscita: " : "rimozione non riuscita: ") +
                         undone->first);
        return NoteOutcome::Unfinished;
    }
    RemoveRenameNote(folder);
    return NoteOutcome::None;
}

void RemoveRenameNote(const FolderHandle& folder)
{
    unlinkat(folder.Fd(), kRenameNoteName, 0);
}

void TellUnfinishedNote(UnfinishedNote note)
{
    std::vector<UnfinishedNote>& told = Told();
    // A path and reason already told are not added again until taken.
    if (std::none_of(told.begin(), told.end(),
                     [&](const UnfinishedNote& said) { return said.path == note.path && said.why == note.why; }))
        told.push_back(std::move(note));
}

std::vector<UnfinishedNote> TakeUnfinishedNotes()
{
    return std::exchange(Told(), {});
}

}  // namespace win
