// The loader block: the lines added to an AutoCAD product's start-up file
// acaddoc.lsp so that AutoCAD loads the application at every drawing, and the
// marker test that keeps them from being added twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace installers {

// Each form as the bytes of the Windows code page (1252), in which AutoCAD
// reads the file, with '\n' line ends; the file's text mode writes CR LF.
struct LoaderBlock {
    std::string appendForm;   // added to an existing start-up file
    std::string createForm;   // the whole of a new one
};

// Two empty lines, then the header, the line setting cxfpath and the line
// loading the application, each ended.
std::string LoaderBlockLines(std::string_view header, std::string_view setqLine, std::string_view loadLine);

// The file is tested in pieces of this many characters at most.
inline constexpr std::size_t kMarkerPieceChars = 99;

enum class InstallOutcome {
    Appended,         // to the existing file
    Created,          // a new file
    AlreadyPresent,   // a piece starts with ";CX": nothing written
    Unreadable,       // the file is there but cannot be read: left as it was
    NotAppended,      // the file is as it was
    NotCreated,       // no file is left
};

// The marker test on the start-up file at the Windows path, then the append
// form, or the create form when there is no such file, which is put in place
// whole. A write that fails leaves the file as it was (or no file).
InstallOutcome AddLoaderBlock(std::string_view startupFile, const LoaderBlock& block);

// What the user is told; empty when the block was written.
std::string OutcomeMessage(InstallOutcome outcome, std::string_view startupFile);

}  // namespace installers
