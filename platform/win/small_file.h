// A small text file that a program writes for the user (a script, a settings
// or parameters file), put in place whole, and what became of it, told in
// the same words by every program.
#pragma once

#include <string>
#include <string_view>

namespace win {

enum class SmallFileFate {
    Written,
    ReadOnly,      // without write permission, or not to be changed: left as it was
    NotOpened,     // could not be opened for writing: left as it was
    KeptEarlier,   // the write failed: the file is as it was
    EarlierLost,   // written in place, the write failed and its earlier bytes could not be written back
};

// Writes text ('\n' as CR LF) as the whole file at a Windows path, as
// TextFile's ReplaceSmall does: in place where its folder cannot hold a new
// file, its earlier bytes written back when that fails.
SmallFileFate WriteSmallFile(std::string_view path, std::string_view text);

// Whether a file not written is as it was: "resta com'era" or "non è più com'era".
std::string_view FateWords(SmallFileFate fate);

// The file named, why it was not written and whether it is as it was:
// "C:\Parcelio\impcxf.txt in sola lettura: resta com'era".
std::string NotWritten(std::string_view name, SmallFileFate fate);

}  // namespace win
