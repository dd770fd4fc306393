#include "platform/win/rename_note.h"

#include "platform/win/host_path.h"
#include "platform/win/open_file.h"
#include "platform/win/file_bytes.h"
#include "platform/win/replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace win {
namespace {

// A set's note holds a few dozen names: no note of ours is longer.
constexpr std::size_t kNoteLimit = std::size_t{1} << 20;

// Each entry is its kind, then its names, each ended by a NUL (no name holds
// one). A name in the note's folder is written bare, any other in full.
constexpr char kRename = 'R';
constexpr char kRemoval = 'D';

std::string NoteIn(const std::string& folder)
{
    return InFolder(folder, kRenameNoteName);
}

void AddName(std::string& note, const std::string& folder, const std::string& path)
{
    note += FolderOf(path) == folder ? NameOf(path) : std::string_view(path);
    note += '\0';
}

// The host path of a noted name; "" for one that is neither bare nor full.
std::string Located(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.starts_with('/'))
        return name;
    return name.find('/') == std::string::npos ? InFolder(folder, name) : std::string();
}

bool IsTemporaryName(std::string_view name)
{
    return name.size() > 5 && name.starts_with('.') && name.ends_with(".new");
}

enum class NoteRead { Read, Absent, Unreadable };

NoteRead ReadNote(const std::string& folder, std::string& note)
{
    const int fd = OpenFile(NoteIn(folder), O_RDONLY);
    if (fd < 0)
        return errno == ENOENT ? NoteRead::Absent : NoteRead::Unreadable;
    const bool read = ReadUpTo(fd, note, kNoteLimit);
    close(fd);
    return read ? NoteRead::Read : NoteRead::Unreadable;
}

// False when a rename that the note may ask for failed.
bool Rename(const std::string& folder, const std::string& fromName, const std::string& toName)
{
    const std::string from = Located(folder, fromName);
    const std::string to = Located(folder, toName);
    if (from.empty() || to.empty() || FolderOf(from) != FolderOf(to) || !IsTemporaryName(NameOf(from)))
        return true;
    return rename(from.c_str(), to.c_str()) == 0 || errno == ENOENT;   // made before the kill
}

bool Remove(const std::string& folder, const std::string& name)
{
    if (name.empty() || name.find('/') != std::string::npos)
        return true;
    return unlink(InFolder(folder, name).c_str()) == 0 || errno == ENOENT;
}

}  // namespace

bool HasRenameNote(const std::string& folder)
{
    return access(NoteIn(folder).c_str(), F_OK) == 0;
}

bool WriteRenameNote(const std::string& folder, std::span<const NotedRename> renames,
                     std::span<const std::string> removals)
{
    std::string note;
    for (const NotedRename& rename : renames) {
        note += kRename;
        AddName(note, folder, rename.from);
        AddName(note, folder, rename.to);
    }
    for (const std::string& removal : removals) {
        note += kRemoval;
        AddName(note, folder, removal);
    }
    Replacement output;
    const int fd = output.Open(NoteIn(folder));
    if (fd < 0)
        return false;
    const bool written = WriteFromStart(fd, note);
    return close(fd) == 0 && written && output.PutInPlace();
}

bool CompleteRenameNote(const std::string& folder)
{
    std::string note;
    switch (ReadNote(folder, note)) {
    case NoteRead::Absent: return true;
    case NoteRead::Unreadable: return false;
    case NoteRead::Read: break;
    }
    std::size_t at = 0;
    const auto name = [&](std::string& taken) {
        const std::size_t end = note.find('\0', at);
        if (end == std::string::npos)
            return false;
        taken = note.substr(at, end - at);
        at = end + 1;
        return true;
    };
    bool done = true;
    std::string first, second;
    while (at < note.size()) {
        const char kind = note[at++];
        if (kind == kRename && name(first) && name(second))
            done = Rename(folder, first, second) && done;
        else if (kind == kRemoval && name(first))
            done = Remove(folder, first) && done;
        else
            break;   // no note of ours goes on past here
    }
    if (done)
        RemoveRenameNote(folder);
    return done;
}

void RemoveRenameNote(const std::string& folder)
{
    unlink(NoteIn(folder).c_str());
}

}  // namespace win
