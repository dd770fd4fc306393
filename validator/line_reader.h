// A whole text file held as trimmed lines, handed out one at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {
class TextFile;
}

class CLineReader {
public:
    CLineReader();
    virtual ~CLineReader() = default;

    // Replaces the contents with the file's lines; false when it cannot be
    // opened, leaving only entry 0.
    bool Load(const std::string& path);
    // The same for bytes read as such a file would be.
    void LoadBytes(std::string_view bytes);

    // The next line, or an empty string beyond the last; the cursor goes on
    // counting past the end.
    std::string NextLine();

    int LineCount() const { return static_cast<int>(lines.size()); }
    bool PastEnd() const { return cursor >= LineCount(); }

    // Entry 0 is always empty: line n of the file is entry n.
    std::vector<std::string> lines;
    // The entry handed out last; 0 after loading.
    int cursor = 0;

private:
    // Replaces the contents with the lines of an open file.
    void Read(win::TextFile& file);
};
