// The note of a set's renames, kept in the set's folder while they are made:
// what the next start needs to finish them after a kill. A note found in a
// folder is outside input, which another user may have planted: only the
// set's own files are acted on, inside the note's own folder.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/folder_handle.h"

namespace win {

// The files a set is made of, by name in its folder (matched without regard
// to case, as the platform matches names): what a note may name.
struct SetNames {
    std::vector<std::string> placed;    // put in place by the set's renames
    std::vector<std::string> removed;   // removed as the set is put in place
};

// One rename of a set: a hidden temporary file, by its name in the folder of
// the file it replaces, and the name it goes to in the note's folder (where a
// link under that name leads elsewhere, the file it leads to is replaced).
struct NotedRename {
    std::string from;
    std::string to;
};

// The note's name in the folder: hidden, and never an output's.
inline constexpr const char* kRenameNoteName = ".renames.note";

bool HasRenameNote(const FolderHandle& folder);

// Writes the folder's note, put in place whole, also over a note that was not
// acted on; false, with errno, when it cannot be.
bool WriteRenameNote(const FolderHandle& folder, std::span<const NotedRename> renames,
                     std::span<const std::string> removals);

enum class NoteOutcome {
    None,         // there was none, or it is finished and gone
    NotActedOn,   // a note not of this user, no file, unreadable, or naming what is not the set's: left as it is
    Unfinished,   // an entry of it could not be made: kept
};

// Makes the noted renames whose temporary file is still there and the noted
// removals, then removes the note. Only a regular file of the user running
// the program is acted on, and only when its every entry names the set's own
// files (bare names); a rename is made only of a temporary file of the same
// user named after the file it replaces. The caller holds the folder's lock.
// A note that is not finished is told (TakeUnfinishedNotes).
NoteOutcome CompleteRenameNote(const FolderHandle& folder, const SetNames& names);

void RemoveRenameNote(const FolderHandle& folder);

// A note, or a folder's lock, that kept a set's renames from being finished,
// and why, in the words of the run's message.
struct UnfinishedNote {
    std::string path;   // host path
    std::string why;
};

// Tells an unfinished note (once for each path and reason until taken).
void TellUnfinishedNote(UnfinishedNote note);

// What was told since the last call.
std::vector<UnfinishedNote> TakeUnfinishedNotes();

}  // namespace win
