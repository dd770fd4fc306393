// The note of a set's renames, kept in the set's folder while they are made:
// what the next start needs to finish them after a kill.
#pragma once

#include <span>
#include <string>

namespace win {

struct NotedRename {
    std::string from;   // host paths: a hidden temporary file
    std::string to;     // and the name it goes to, in the same folder
};

// The note's name in the folder: hidden, and never an output's.
inline constexpr const char* kRenameNoteName = ".renames.note";

bool HasRenameNote(const std::string& folder);

// Writes the folder's note, put in place whole; false when it cannot be.
bool WriteRenameNote(const std::string& folder, std::span<const NotedRename> renames,
                     std::span<const std::string> removals);

// Makes the noted renames whose temporary file is still there and the noted
// removals, then removes the note; true also when there is none. An entry
// that no set's renames would make (a name not hidden and ".new", two
// folders, a removal outside the folder) is passed over. The caller holds the
// folder's lock.
bool CompleteRenameNote(const std::string& folder);

void RemoveRenameNote(const std::string& folder);

}  // namespace win
