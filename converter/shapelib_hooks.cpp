#include "converter/shapelib_hooks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/host_path.h"
#include "platform/win/paths.h"

namespace quarvex {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::FILE* Stream(SAFile file) { return reinterpret_cast<std::FILE*>(file); }

// The buffers of the open files; there are few, and one thread.
std::map<std::FILE*, std::unique_ptr<char[]>>& Buffers() {
    static std::map<std::FILE*, std::unique_ptr<char[]>> buffers;
    return buffers;
}

unsigned long failedFiles = 0;

// Enough to tell what failed: a failing set may repeat a message for every
// feature it goes on to write.
constexpr std::size_t kMessagesKept = 3;
std::vector<std::string> libraryMessages;

void Say(const char* message) {
    if (libraryMessages.size() < kMessagesKept &&
        std::find(libraryMessages.begin(), libraryMessages.end(), message) == libraryMessages.end())
        libraryMessages.emplace_back(message);
}

// The output whose files are being created, if any.
StagedFiles* creating = nullptr;

// Where the files of the outputs not yet put in place are written, by the
// path the hooks are given for them.
std::map<std::string, std::string>& StagedPaths() {
    static std::map<std::string, std::string> paths;
    return paths;
}

// Names are matched without regard to case, as the platform matches them:
// a layer file spelt otherwise is the one replaced or opened.
SAFile Open(const char* name, const char* access) {
    std::string path = win::ResolvePath(name);
    std::FILE* stream = nullptr;
    if (creating && access[0] == 'w') {
        stream = creating->Create(path, access);
    } else {
        if (const auto staged = StagedPaths().find(path); staged != StagedPaths().end()) path = staged->second;
        stream = std::fopen(path.c_str(), access);
    }
    if (!stream) return nullptr;
    // Not cleared: the stream fills it before it writes it, and clearing
    // each new file's buffer touches memory the run may never use.
    auto buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(stream, buffer.get(), _IOFBF, kBufferSize);
    Buffers()[stream] = std::move(buffer);
    return reinterpret_cast<SAFile>(stream);
}

// The stream's buffer is taken out of the map before the close and freed
// after it, which flushes through it; nothing keyed by the stream is touched
// once it is closed. shapelib passes no result of a close on, nor of most
// table writes: a stream that met an error, or whose last writes fail as it
// closes, is counted.
int Close(SAFile file) {
    std::FILE* stream = Stream(file);
    std::unique_ptr<char[]> buffer;
    if (const auto found = Buffers().find(stream); found != Buffers().end()) {
        buffer = std::move(found->second);
        Buffers().erase(found);
    }
    const bool failedBefore = std::ferror(stream) != 0;
    const int result = std::fclose(stream);
    if (failedBefore || result != 0) {
        ++failedFiles;
        return EOF;
    }
    return 0;
}

// shapelib seeks to every record it writes, even to where the file already
// stands; the C library then empties its buffer and reads the block back:
// three system calls a feature.
SAOffset Seek(SAFile file, SAOffset offset, int whence) {
    if (whence == SEEK_SET && std::ftell(Stream(file)) == static_cast<long>(offset)) return 0;
    return std::fseek(Stream(file), static_cast<long>(offset), whence) == 0 ? 0 : static_cast<SAOffset>(-1);
}

// A read after a write needs a positioning call in between, which a skipped
// seek may have left out.
SAOffset Read(void* data, SAOffset size, SAOffset count, SAFile file) {
    if (std::fseek(Stream(file), 0, SEEK_CUR) != 0) return 0;
    return std::fread(data, size, count, Stream(file));
}

// shapelib removes a stale code-page file beside a table it creates; while
// a set is created, that waits until the set is put in place.
int Remove(const char* name) {
    std::string path = win::ResolvePath(name);
    if (creating) {
        creating->RemoveLater(std::move(path));
        return 0;
    }
    return std::remove(path.c_str());
}

}  // namespace

unsigned long FailedFiles() { return failedFiles; }

std::string TakeLibraryMessages() {
    std::string said;
    for (const std::string& message : libraryMessages) said += (said.empty() ? "" : "; ") + message;
    libraryMessages.clear();
    return said;
}

// Flushed first, so that the file holds all that was written through the
// stream; pread and pwrite leave the stream's place as it was. A flush makes
// the C library forget where the stream stands, and every later ftell (one
// a feature, in Seek) would ask the system: a seek to that place tells it.
bool TailOf(SAFile file, SAOffset from, std::string& tail) {
    std::FILE* stream = Stream(file);
    const long at = std::ftell(stream);
    struct stat status;
    if (at < 0 || std::fflush(stream) != 0 || fstat(fileno(stream), &status) != 0) return false;
    const auto size = static_cast<SAOffset>(status.st_size);
    tail.resize(size > from ? size - from : 0);
    return pread(fileno(stream), tail.data(), tail.size(), static_cast<off_t>(from)) ==
               static_cast<ssize_t>(tail.size()) &&
           std::fseek(stream, at, SEEK_SET) == 0;
}

bool PutTailBack(SAFile file, SAOffset from, std::string_view tail) {
    std::FILE* stream = Stream(file);
    const off_t at = static_cast<off_t>(from);
    return std::fflush(stream) == 0 && ftruncate(fileno(stream), at) == 0 &&
           pwrite(fileno(stream), tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size()) &&
           std::fseek(stream, at, SEEK_SET) == 0;
}

SAHooks* AppendingHooks() {
    static SAHooks hooks = [] {
        SAHooks h;
        SASetupDefaultHooks(&h);
        h.FOpen = Open;
        h.FClose = Close;
        h.FSeek = Seek;
        h.FRead = Read;
        h.Remove = Remove;
        h.Error = Say;
        return h;
    }();
    return &hooks;
}

StagedFiles::Creating::Creating(StagedFiles& files) { creating = &files; }

StagedFiles::Creating::~Creating() { creating = nullptr; }

std::FILE* StagedFiles::Create(const std::string& path, const char* access) {
    win::Replacement output;
    const int fd = output.Open(path);
    refused_ = output.Refused();
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, access);
    if (!stream) {
        close(fd);
        return nullptr;
    }
    StagedPaths()[path] = output.WrittenPath();
    files_.emplace_back(path, std::move(output));
    return stream;
}

bool StagedFiles::PutInPlace(const win::SetNames& names) {
    refused_ = win::Replacement::Refusal::None;
    refusedFile_.clear();
    if (files_.empty()) return true;
    std::vector<win::Replacement> outputs;
    for (auto& [path, output] : files_) outputs.push_back(std::move(output));
    const bool placed = win::PutInPlace(outputs, removals_, names);
    for (std::size_t i = 0; i < outputs.size() && !placed; ++i)
        if (outputs[i].Refused() == win::Replacement::Refusal::ReadOnly) {
            refused_ = win::Replacement::Refusal::ReadOnly;
            refusedFile_ = files_[i].first;
            break;
        }
    Forget();
    return placed;
}

void StagedFiles::Discard() {
    for (auto& [path, output] : files_) output.Discard();
    Forget();
}

void StagedFiles::Forget() {
    for (const auto& [path, output] : files_) StagedPaths().erase(path);
    files_.clear();
    removals_.clear();
}

}  // namespace quarvex
