// The file a name leads to, its links followed only as the kernel follows
// them for this user.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/folder_handle.h"

namespace win {

// Where a name in a folder leads: the folder that holds the file, and the
// file's name there, also for a file not made yet (a link that names a
// missing file leads there, as a plain write would make it).
struct LinkedFile {
    FolderHandle folder;
    std::string name;

    std::string Path() const { return folder.PathOf(name); }
};

// Follows the links at the name. A link in a folder that is sticky and that
// every user may write is followed only when it belongs to this user or to
// the folder's owner, as the kernel's protection of such folders has it
// (applied whatever the machine's setting); the folders on the way are the
// kernel's to follow. False, with errno, when the links cannot be followed
// (EACCES for a link so refused, ELOOP for too many) or the name is no file's
// name ("", ".", "..").
bool FollowLinks(const FolderHandle& folder, std::string_view name, LinkedFile& linked);

}  // namespace win
