// parcelio-dxf-reader FILE: reads a DXF drawing through GDAL and writes what
// it draws to standard output as the viewer's drawing stream. The viewer
// control starts it for every DXF drawing it opens, so that no program loads
// GDAL before it shows one, and stops it at its own limits of time and
// geometry: whatever GDAL does with a file, the control's host goes on.
#include "platform/viewer/dxf/dxf_drawing.h"
#include "platform/viewer/stream/drawing_stream.h"
#include "platform/win/open_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PARCELIO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARCELIO_ASAN 1
#endif
#endif

namespace {

// Memory the reader may take besides the file: GDAL's own and a patched copy
// of the file, past which an allocation fails and the reader ends.
constexpr rlim_t kMemory = rlim_t{4} << 30;

#ifdef PARCELIO_ASAN
// The sanitizer reserves far more address space than any limit allows: it
// watches the memory in use instead.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=4096";
}
void LimitMemory(std::size_t) {}
#else
void LimitMemory(std::size_t fileBytes)
{
    const rlimit limit{kMemory + 2 * fileBytes, kMemory + 2 * fileBytes};
    setrlimit(RLIMIT_AS, &limit);
}
#endif

// The file's bytes, mapped: a regular file only.
class MappedFile {
public:
    explicit MappedFile(const char* path)
    {
        const int fd = win::OpenFile(path, O_RDONLY);
        struct stat info;
        if (fd < 0)
            return;
        if (fstat(fd, &info) == 0) {
            size_ = static_cast<std::size_t>(info.st_size);
            void* at = size_ == 0 ? nullptr : mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            mapped_ = at != MAP_FAILED;
            data_ = mapped_ ? static_cast<const char*>(at) : nullptr;
        }
        close(fd);
    }
    ~MappedFile()
    {
        if (data_)
            munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Mapped() const { return mapped_; }
    std::string_view Bytes() const { return {data_, data_ ? size_ : 0}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: parcelio-dxf-reader FILE\n", stderr);
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    viewer::StreamWriter out(stdout);
    const std::string path = argv[1];
    const MappedFile file(argv[1]);
    viewer::ReadEnd end = viewer::ReadEnd::Unreadable;
    // GDAL takes names starting /vsi as its virtual files (archives, web
    // addresses): a file named so is not opened through it.
    if (file.Mapped() && !path.starts_with("/vsi")) {
        LimitMemory(file.Bytes().size());
        end = viewer::dxf::ReadDxfDrawing(path, file.Bytes(), out);
    }
    return out.End(end) ? 0 : 1;
}
