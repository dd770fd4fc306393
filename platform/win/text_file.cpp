#include "platform/win/text_file.h"

#include "platform/win/open_file.h"
#include "platform/win/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace win {
namespace {

// Converters stream files of hundreds of MB: large blocks keep them near
// the speed of a plain copy.
constexpr std::size_t kBufferSize = std::size_t{1} << 18;

// Ends the file for a read in text mode, as on the platform.
constexpr char kCtrlZ = '\x1A';

int OpenFlags(TextFile::Mode mode)
{
    switch (mode) {
    case TextFile::Mode::Read: return O_RDONLY;
    case TextFile::Mode::Write: return O_WRONLY | O_CREAT | O_TRUNC;
    case TextFile::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    case TextFile::Mode::Replace:
    case TextFile::Mode::ReplaceSmall: break;
    }
    return O_RDONLY;
}

}  // namespace

TextFile::~TextFile()
{
    // A replacement that was never closed is abandoned, not put in place.
    Abandon();
}

bool TextFile::Open(std::string_view path, Mode mode)
{
    if (IsOpen())
        Close();
    const std::string hostPath = ResolvePath(path);
    if (hostPath.empty())   // a path that names no file, such as one holding a NUL
        return false;
    if (mode == Mode::Replace || mode == Mode::ReplaceSmall) {
        const int fd = replacement_.Open(hostPath, mode == Mode::ReplaceSmall ? Replacement::InPlace::KeepingEarlier
                                                                              : Replacement::InPlace::Never);
        if (fd >= 0)
            Adopt(fd, mode);
        return fd >= 0;
    }
    // Files only, as the platform takes them; a device only to be written to.
    const int fd = OpenFile(hostPath, OpenFlags(mode));
    if (fd < 0)
        return false;
    if (mode == Mode::Read)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The size of the file opened, not of whatever stood under the name before.
    struct stat info;
    if (mode == Mode::Append && fstat(fd, &info) != 0) {
        close(fd);
        return false;
    }
    Adopt(fd, mode);
    appendedFrom_ = mode == Mode::Append ? info.st_size : 0;
    return true;
}

void TextFile::Adopt(int fd, Mode mode)
{
    fd_ = fd;
    mode_ = mode;
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    begin_ = end_ = 0;
    failed_ = false;
    ended_ = false;
}

void TextFile::OpenBytes(std::string_view bytes)
{
    if (IsOpen())
        Close();
    // A copy, which lines read in place may change as a file's block.
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer_.get());
    fromMemory_ = true;
    memoryLeft_ = bytes.size();
    mode_ = Mode::Read;
    begin_ = end_ = 0;
    failed_ = false;
    ended_ = false;
}

bool TextFile::Fill()
{
    begin_ = end_ = 0;
    if (ended_)
        return false;
    if (fromMemory_) {
        end_ = memoryLeft_;
        memoryLeft_ = 0;
    } else {
        ssize_t n;
        do
            n = read(fd_, buffer_.get(), kBufferSize);
        while (n < 0 && errno == EINTR);
        if (n < 0)
            failed_ = true;
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    if (const void* ctrlZ = std::memchr(buffer_.get(), kCtrlZ, end_)) {
        end_ = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - buffer_.get());
        ended_ = true;
    }
    return end_ > 0;
}

bool TextFile::PeekLineFeed()
{
    if (begin_ == end_ && !Fill())
        return false;
    return buffer_[begin_] == '\n';
}

bool TextFile::ReadLine(std::string& line, std::size_t maxChars)
{
    line.clear();
    if (!IsOpen() || mode_ != Mode::Read)
        return false;
    while (line.size() < maxChars) {
        if (begin_ == end_ && !Fill())
            break;
        const char* start = buffer_.get() + begin_;
        const std::size_t count = std::min(end_ - begin_, maxChars - line.size());
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', count));
        const std::size_t taken = lf ? static_cast<std::size_t>(lf - start) + 1 : count;
        begin_ += taken;
        if (lf) {
            std::size_t kept = taken - 1;
            if (kept > 0 && start[kept - 1] == '\r')
                --kept;
            line.append(start, kept);
            line += '\n';
            return true;
        }
        if (start[taken - 1] != '\r') {
            line.append(start, taken);
            continue;
        }
        // A CR that ends the block may be the first half of a CR LF.
        line.append(start, taken - 1);
        if (PeekLineFeed()) {
            ++begin_;
            line += '\n';
            return true;
        }
        line += '\r';
    }
    return !line.empty();
}

bool TextFile::ReadLine(std::string_view& line, std::size_t maxChars)
{
    // Most lines lie whole in the block and end within the limit: handed out
    // where they stand, a CR LF made the '\n' that ends them.
    if (IsOpen() && mode_ == Mode::Read && begin_ < end_) {
        char* start = buffer_.get() + begin_;
        const std::size_t count = std::min(end_ - begin_, maxChars);
        if (const auto* lf = static_cast<const char*>(std::memchr(start, '\n', count))) {
            std::size_t length = static_cast<std::size_t>(lf - start) + 1;
            begin_ += length;
            if (length > 1 && start[length - 2] == '\r')
                start[--length - 1] = '\n';
            line = std::string_view(start, length);
            return true;
        }
    }
    const bool read = ReadLine(spill_, maxChars);
    line = spill_;
    return read;
}

void TextFile::Flush()
{
    std::size_t done = 0;
    while (done < end_ && !failed_) {
        ssize_t n = write(fd_, buffer_.get() + done, end_ - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            failed_ = true;
    }
    end_ = 0;
}

void TextFile::Put(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (end_ == kBufferSize)
            Flush();
        const std::size_t n = std::min(bytes.size(), kBufferSize - end_);
        std::memcpy(buffer_.get() + end_, bytes.data(), n);
        end_ += n;
        bytes.remove_prefix(n);
    }
}

void TextFile::Write(std::string_view text)
{
    if (!IsOpen() || mode_ == Mode::Read) {
        failed_ = true;
        return;
    }
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n')) {
        Put(text.substr(0, lf));
        Put("\r\n");
        text.remove_prefix(lf + 1);
    }
    Put(text);
}

void TextFile::WriteBytes(std::string_view bytes)
{
    if (!IsOpen() || mode_ == Mode::Read) {
        failed_ = true;
        return;
    }
    Put(bytes);
}

bool TextFile::Close()
{
    if (!IsOpen())
        return false;
    if (mode_ != Mode::Read)
        Flush();
    // An append that could not be written whole leaves nothing of itself.
    if (mode_ == Mode::Append && failed_) {
        while (ftruncate(fd_, appendedFrom_) != 0 && errno == EINTR) {
        }
    }
    if (fd_ >= 0 && close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    fromMemory_ = false;
    buffer_.reset();
    begin_ = end_ = 0;
    if (Replacing() && !failed_ && !replacement_.PutInPlace())
        failed_ = true;
    replacement_.Discard();
    return !failed_;
}

void TextFile::Abandon()
{
    if (!IsOpen())
        return;
    if (Replacing())
        failed_ = true;
    Close();
}

}  // namespace win
