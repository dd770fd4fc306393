// A new file under a hidden name beside another: how an output is written
// before it is put in place.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/folder_handle.h"

namespace win {

// Creates a file in the folder beside `name`, under a hidden name ending
// ".new" that fits the file system (".NAME.PID-N.new", NAME shortened where
// the whole would not fit, never inside a UTF-8 character), so that no
// program lists it as an output; its name in `hidden`. A descriptor open
// for writing, or -1, with errno, when the folder cannot hold one.
int CreateHiddenBeside(const FolderHandle& folder, std::string_view name, std::string& hidden);

// Whether `hidden` is a name that CreateHiddenBeside gives beside `name`.
bool IsHiddenBeside(std::string_view hidden, std::string_view name);

}  // namespace win
