// A file in the platform's text mode: CR LF on disk, '\n' in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace win {

class TextFile {
public:
    enum class Mode { Read, Write, Append };

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens a Windows path (resolved in the prefix) or a host path. Fails for
    // a folder, as the platform does. Write creates or empties the file.
    bool Open(std::string_view path, Mode mode);
    bool IsOpen() const { return file_ != nullptr; }

    // fgets with a buffer of maxChars + 1: at most maxChars characters, the
    // '\n' included when it fits; CR LF reads as '\n'. False at end of file
    // when nothing was read.
    bool ReadLine(std::string& line, std::size_t maxChars);

    // Writes text, each '\n' as CR LF.
    void Write(std::string_view text);

    // Closes the file; false when any write or the close failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace win
