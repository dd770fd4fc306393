/*
 * Loads a file, or bytes read as one, into trimmed lines behind an always-empty entry 0. It then
 * hands the lines out through a cursor that keeps counting past the end.
 */
#include "validator/line_reader.h"

#include <climits>

#include "platform/win/text_file.h"
#include "validator/string_functions.h"

namespace {

// Lines are of any length: read in pieces until the line end.
constexpr std::size_t kPieceChars = 4096;

// Joins pieces until one ends in '\n'; a last line without a newline is still returned once, and
// false comes only when nothing more could be read.
bool ReadWholeLine(win::TextFile& file, std::string& line)
{
    line.clear();
    std::string piece;
    while (file.ReadLine(piece, kPieceChars)) {
        line += piece;
        if (!piece.empty() && piece.back() == '\n')
            return true;
    }
    return !line.empty();
}

}  // namespace

CLineReader::CLineReader() : lines(1) {}

bool CLineReader::Load(const std::string& path)
{
    win::TextFile file;
    if (!file.Open(path, win::TextFile::Mode::Read)) {
        // A failed open leaves the same state as a fresh reader, not the previous file's lines.
        lines.assign(1, std::string());
        cursor = 0;
        return false;
    }
    Read(file);
    return true;
}

void CLineReader::LoadBytes(std::string_view bytes)
{
    win::TextFile file;
    file.OpenBytes(bytes);
    Read(file);
}

void CLineReader::Read(win::TextFile& file)
{
    lines.assign(1, std::string());
    cursor = 0;
    std::string line;
    while (ReadWholeLine(file, line))
        lines.push_back(scrutel::Trimmed(line));
}

std::string CLineReader::NextLine()
{
    // Saturating at INT_MAX keeps endless reads past the end from overflowing the cursor.
    if (cursor < INT_MAX)
        ++cursor;
    return cursor < LineCount() ? lines[static_cast<std::size_t>(cursor)] : std::string();
}
