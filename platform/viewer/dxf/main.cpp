// parcelio-dxf-reader: reads the DXF drawing open on its standard input
// through GDAL and writes what it draws to standard output as the viewer's
// drawing stream. The viewer control starts it for every DXF drawing it
// opens, so that no program loads GDAL before it shows one, and bounds it
// (reader_process.h): whatever GDAL does with a file, the control's host goes on.
#include "platform/viewer/address_sanitizer.h"
#include "platform/viewer/dxf/dxf_drawing.h"
#include "platform/viewer/stream/drawing_stream.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <new>

namespace {

// What is mapped of the file at most: the rest of the reader's address space
// is GDAL's and its libraries'. A drawing whose end lies farther is shown as
// far as it reaches here.
constexpr std::size_t kMappedAtMost = std::size_t{448} << 20;

#if PARCELIO_ASAN
// The sanitizer's reservations rule out a limit of address space: it watches
// the memory in use instead.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=1024";
}
#endif

viewer::StreamWriter* theOutput = nullptr;

// Out of memory, at its limit: what was sent is shown, and said to be part.
void OutOfMemory()
{
    theOutput->End(viewer::ReadEnd::TooLarge);
    std::_Exit(0);
}

// The file's bytes, mapped as far as they may be.
class MappedInput {
public:
    MappedInput()
    {
        struct stat info;
        if (fstat(0, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        whole_ = static_cast<std::size_t>(info.st_size);
        size_ = std::min(whole_, kMappedAtMost);
        void* at = size_ == 0 ? nullptr : mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, 0, 0);
        mapped_ = at != MAP_FAILED;
        data_ = mapped_ ? static_cast<const char*>(at) : nullptr;
    }
    ~MappedInput()
    {
        if (data_)
            munmap(const_cast<char*>(data_), size_);
    }
    MappedInput(const MappedInput&) = delete;
    MappedInput& operator=(const MappedInput&) = delete;

    bool Mapped() const { return mapped_; }
    bool Whole() const { return size_ == whole_; }
    std::string_view Bytes() const { return {data_, data_ ? size_ : 0}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0, whole_ = 0;
    bool mapped_ = false;
};

}  // namespace

int main(int argc, char*[])
{
    if (argc != 1) {
        std::fputs("usage: parcelio-dxf-reader <DRAWING\n", stderr);
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    viewer::StreamWriter out(stdout);
    theOutput = &out;
    std::set_new_handler(OutOfMemory);
    const MappedInput file;
    viewer::ReadEnd end = viewer::ReadEnd::Unreadable;
    if (file.Mapped()) {
        end = viewer::dxf::ReadDxfDrawing(file.Bytes(), out);
        if (!file.Whole() && end == viewer::ReadEnd::Cut)
            end = viewer::ReadEnd::TooLarge;
    }
    return out.End(end) ? 0 : 1;
}
