// Windows paths of the suite resolved inside the prefix (Wine's layout).
#pragma once

#include <string>
#include <string_view>

namespace win {

// $WINEPREFIX, or ~/.wine when it is unset or empty.
std::string PrefixDir();

// Host path for a Windows path such as "c:\Parcelio\param.txt": drive C: is
// <prefix>/drive_c, '\' and '/' both separate, and every component that exists
// is matched without regard to case (every letter, as name_case.h folds it); a
// missing component keeps its spelling.
// Of several matches the exact spelling wins, else the folder's first. A path
// that already starts with '/' is a host path and is matched the same way from
// the root; one starting with '\' starts at the root of C:; a relative path
// starts at the current folder. ".." climbs no higher than the drive's root.
// Other drive letters are looked up in <prefix>/dosdevices, as Wine does.
// A path holding a NUL names no file: it gives "", which every host call
// refuses, so that no shorter path stands in for it.
std::string ResolvePath(std::string_view windowsPath);

}  // namespace win
