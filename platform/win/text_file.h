// A file in the platform's text mode: CR LF on disk, '\n' in memory.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/replacement.h"

namespace win {

class TextFile {
public:
    // Replace writes the file as a Replacement: only a successful Close puts
    // it in place; until then, and whenever a write, the close or the rename
    // fails, the named file stays whole as it was. Append takes back what a
    // failed write added. ReplaceSmall, for a small
    // file, does the same, and where the folder cannot hold a new file writes
    // the file in place, giving it its earlier bytes back when that fails.
    enum class Mode { Read, Write, Append, Replace, ReplaceSmall };

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens a Windows path (resolved in the prefix) or a host path. Fails for
    // a folder, as the platform does, and for writing a file without write
    // permission, for root too. Write creates or empties the file; Replace
    // opens where Write would (a new file, or an existing regular file that
    // may be written; a link is followed).
    bool Open(std::string_view path, Mode mode);
    // Why a replacement did not open.
    Replacement::Refusal Refused() const { return replacement_.Refused(); }
    // Reads bytes held in memory as a file of those bytes would read.
    void OpenBytes(std::string_view bytes);
    bool IsOpen() const { return fd_ >= 0 || fromMemory_; }

    // fgets with a buffer of maxChars + 1: at most maxChars characters, the
    // '\n' included when it fits; CR LF reads as '\n' and counts as one
    // character, a lone CR stays. A Ctrl-Z byte ends the file. False at end
    // of file when nothing was read, and always for maxChars 0.
    bool ReadLine(std::string& line, std::size_t maxChars);
    // The same line in place, for a caller that takes it at once: valid
    // until the next read or the close.
    bool ReadLine(std::string_view& line, std::size_t maxChars);

    // Writes text, each '\n' as CR LF.
    void Write(std::string_view text);

    // Writes bytes as they are: for a writer that already ends its lines
    // with CR LF, and so spares the pass over every byte that Write makes.
    void WriteBytes(std::string_view bytes);

    // Closes the file; false when it was not open or any read, write or the
    // close failed, so that a half-written file is never taken for done.
    // A replacement is then renamed over the named file.
    bool Close();

    // Closes the file without putting a replacement in place: the named file
    // stays as it was.
    void Abandon();

    // After a failed Close or an Abandon: a file written in place that could
    // not get its earlier bytes back, and so is not as it was.
    bool EarlierLost() const { return replacement_.EarlierLost(); }

private:
    bool Replacing() const { return mode_ == Mode::Replace || mode_ == Mode::ReplaceSmall; }
    void Adopt(int fd, Mode mode);
    bool Fill();
    bool PeekLineFeed();
    void Flush();
    void Put(std::string_view bytes);

    int fd_ = -1;
    Mode mode_ = Mode::Read;
    std::unique_ptr<char[]> buffer_;
    bool fromMemory_ = false;        // the bytes are all in buffer_ from the start
    std::size_t memoryLeft_ = 0;     // of those, not yet made a block
    bool ended_ = false;             // reading: a Ctrl-Z was met
    std::string spill_;              // a line read in place that did not lie whole in the block
    std::size_t begin_ = 0;  // reading: the unread bytes are [begin_, end_)
    std::size_t end_ = 0;    // writing: the pending bytes are [0, end_)
    bool failed_ = false;
    off_t appendedFrom_ = 0;  // appending: the file's size when it was opened
    Replacement replacement_;
};

}  // namespace win
