/*
 * Adds the loader block to a start-up file once. AddLoaderBlock first classifies the file with
 * FindMarker. It then appends the append form to a file without the marker, or creates the file
 * from the create form when none exists. OutcomeMessage maps each outcome to the Italian text
 * shown to the user.
 */
#include "installers/shared/loader_block.h"

#include "platform/win/name_case.h"
#include "platform/win/paths.h"
#include "platform/win/text_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace installers {
namespace {

using win::TextFile;

enum class Marker { Present, Absent, Unreadable, NoFile };

// Anything under the name, even what cannot be opened, is a file not to replace.
bool Exists(std::string_view path)
{
    struct stat info;
    // lstat does not follow a link, so a dangling link counts as existing; any error other than a
    // missing entry also counts, so nothing is created over it.
    return lstat(win::ResolvePath(path).c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

Marker FindMarker(std::string_view path)
{
    TextFile file;
    if (!file.Open(path, TextFile::Mode::Read))
        return Exists(path) ? Marker::Unreadable : Marker::NoFile;
    bool found = false;
    std::string piece;
    // Each piece is a line or at most its next 99 characters, and only a piece's first three are
    // compared. So a marker after 99 other characters starts a new piece and is found, while one
    // after 98 is split and missed.
    while (file.ReadLine(piece, kMarkerPieceChars))
        found = found || (piece.size() >= 3 && win::EqualIgnoringCase(std::string_view(piece).substr(0, 3), ";CX"));
    // A failing close counts as unreadable, so nothing is written after an incomplete read.
    if (!file.Close())
        return Marker::Unreadable;
    return found ? Marker::Present : Marker::Absent;
}

// Appends in text mode; the file takes back what a failed write added.
bool Append(std::string_view path, std::string_view text)
{
    TextFile file;
    if (!file.Open(path, TextFile::Mode::Append))
        return false;
    file.Write(text);
    return file.Close();
}

// A new file goes into place whole, or not at all.
bool Create(std::string_view path, std::string_view text)
{
    TextFile file;
    if (!file.Open(path, TextFile::Mode::Replace))
        return false;
    file.Write(text);
    return file.Close();
}

}  // namespace

std::string LoaderBlockLines(std::string_view header, std::string_view setqLine, std::string_view loadLine)
{
    std::string lines = "\n\n";
    for (std::string_view line : {header, setqLine, loadLine}) {
        lines += line;
        lines += '\n';
    }
    return lines;
}

InstallOutcome AddLoaderBlock(std::string_view startupFile, const LoaderBlock& block)
{
    switch (FindMarker(startupFile)) {
    case Marker::Present: return InstallOutcome::AlreadyPresent;
    case Marker::Unreadable: return InstallOutcome::Unreadable;
    case Marker::Absent:
        return Append(startupFile, block.appendForm) ? InstallOutcome::Appended : InstallOutcome::NotAppended;
    case Marker::NoFile:
        return Create(startupFile, block.createForm) ? InstallOutcome::Created : InstallOutcome::NotCreated;
    }
    // Reached only for a value outside the enum, and it writes nothing.
    return InstallOutcome::Unreadable;
}

std::string OutcomeMessage(InstallOutcome outcome, std::string_view startupFile)
{
    const std::string file(startupFile);
    switch (outcome) {
    case InstallOutcome::Appended:
    case InstallOutcome::Created: return {};
    case InstallOutcome::AlreadyPresent: return "\nL'applicativo si trova già nella procedura di Avvio di AutoCAD !!!";
    case InstallOutcome::Unreadable: return "\nImpossibile leggere il file\n" + file + "\nIl file non è stato modificato !!!";
    case InstallOutcome::NotAppended:
        return "\nImpossibile aggiungere il caricamento dell'applicativo al file\n" + file + "\nIl file non è stato modificato !!!";
    case InstallOutcome::NotCreated: return "\nImpossibile creare il file\n" + file + " !!!";
    }
    return {};
}

}  // namespace installers
