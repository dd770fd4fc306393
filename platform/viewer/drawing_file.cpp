/*
 * Opens a file named by a Windows or host path, reads its first bytes to tell its kind by content,
 * and starts the matching reading: a CXF sheet through the platform's text file, a DXF drawing
 * through DxfReading on the open descriptor. A DWF, a DWG or an unknown file gets a notice and no
 * reading. DrawingFile then advances the reading one step at a time. When a step returns an end,
 * the reading is dropped and PartNotice tells whether the file was drawn whole, cut, too large or
 * unreadable.
 */
#include "platform/viewer/drawing_file.h"

#include "cadastral/values.h"
#include "platform/viewer/cxf_drawing.h"
#include "platform/viewer/dxf/dxf_values.h"
#include "platform/viewer/dxf_reading.h"
#include "platform/win/open_file.h"
#include "platform/win/paths.h"
#include "platform/win/text_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

namespace viewer {
namespace {

enum class Kind { Cxf, Dxf, Dwf, Dwg, Unknown };

// The head read to tell the kind; a shorter file gives a shorter head.
constexpr std::size_t kSniffBytes = 4096;

// The first lines of the head, at most count.
std::vector<std::string_view> FirstLines(std::string_view head, std::size_t count)
{
    std::vector<std::string_view> lines;
    while (lines.size() < count && !head.empty()) {
        const std::size_t end = head.find('\n');
        lines.push_back(cxf::Trimmed(head.substr(0, end)));
        // A last line with no line end takes the rest of the head, and the empty head that follows
        // ends the loop.
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
    }
    return lines;
}

Kind KindOf(std::string_view head)
{
    // Binary signatures are checked on the raw head. Only then is a UTF-8 mark dropped, so that
    // text headers are still found after it.
    if (head.starts_with("(DWF V"))
        return Kind::Dwf;
    if (head.starts_with("AC10"))
        return Kind::Dwg;
    if (dxf::IsBinaryDxf(head))
        return Kind::Dxf;
    if (head.starts_with(dxf::kUtf8Mark))
        head.remove_prefix(dxf::kUtf8Mark.size());
    const std::vector<std::string_view> lines = FirstLines(head, 2);
    // An empty file has no lines and is Unknown.
    if (lines.empty())
        return Kind::Unknown;
    if (lines[0].starts_with("MAPPA") || lines[0].starts_with("QUADRO D'UNIONE"))
        return Kind::Cxf;
    // Group code 0 then a section, or a comment (group code 999) first.
    if ((lines[0] == "0" && lines.size() == 2 && lines[1] == "SECTION") || lines[0] == "999")
        return Kind::Dxf;
    return Kind::Unknown;
}

std::string Quoted(const std::string& file)
{
    return "\"" + file + "\"";
}

// Why a file could not be opened, as the notice tells it.
std::string OpenFailure(int error)
{
    switch (error) {
    case EACCES: return "accesso negato";
    case EISDIR: return "è una cartella";
    case EINVAL: return "non è un file";
    case ENOENT:
    case ENOTDIR: return "file non trovato";
    default: return "file non leggibile";
    }
}

// The file, open, its head read and its sizes; the notice's reason when it cannot.
int OpenHead(const std::string& hostPath, std::string& head, struct stat& info, std::string& reason)
{
    const int fd = win::OpenFile(hostPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &info) != 0) {
        reason = OpenFailure(errno);
        // fstat can fail after the open succeeded, so the descriptor is closed here.
        if (fd >= 0)
            close(fd);
        return -1;
    }
    head.resize(kSniffBytes);
    ssize_t n;
    // A read cut off by a signal is retried. pread leaves the file offset untouched.
    do {
        n = pread(fd, head.data(), head.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        reason = "file non leggibile";
        close(fd);
        return -1;
    }
    // There is only one read, so a short count is kept as it is: a 100-byte file gives a 100-byte
    // head.
    head.resize(static_cast<std::size_t>(n));
    return fd;
}

// The bytes the file really holds, which its reading takes time for: a file
// that is mostly holes holds few.
std::uint64_t HeldBytes(const struct stat& info)
{
    // st_blocks counts 512-byte units. A 1 GiB file with 2048 blocks counts as 1 MiB held.
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size),
                                   static_cast<std::uint64_t>(info.st_blocks) * 512);
}

// What was read, when it is not the whole file.
std::string PartNotice(const std::string& file, ReadEnd end, const Drawing& drawing)
{
    // The count apart, so that the words are right for one element as for many.
    const std::string shown = ": sono mostrati gli elementi letti (" + std::to_string(drawing.Elements()) + ").";
    switch (end) {
    // An empty notice means the whole file is drawn.
    case ReadEnd::Whole: return {};
    case ReadEnd::Cut: return "Il file " + Quoted(file) + " è incompleto" + shown;
    case ReadEnd::TooLarge: return "Il file " + Quoted(file) + " è troppo grande per mostrarlo intero" + shown;
    // Falls through to the final return, so an unreadable file gets the DXF wording.
    case ReadEnd::Unreadable: break;
    }
    return "Il file " + Quoted(file) + " non è un disegno DXF leggibile.";
}

}  // namespace

// The sheet's file and its reading, which a read error ends early as the
// end of the file does.
class DrawingFile::CxfFile final : public Reading {
public:
    CxfFile(Drawing& drawing, const ReadLimits& limits) : sheet_(file_, drawing, limits) {}

    bool Open(const std::string& hostPath) { return file_.Open(hostPath, win::TextFile::Mode::Read); }
    int Awaited() const override { return sheet_.Awaited(); }
    Clock::time_point Due() const override { return sheet_.Due(); }
    std::optional<ReadEnd> Step() override
    {
        std::optional<ReadEnd> end = sheet_.Step();
        // A failed close turns a whole reading into a cut one; any other end is kept.
        if (end && !file_.Close() && *end == ReadEnd::Whole)
            end = ReadEnd::Cut;
        return end;
    }

private:
    // Declared before sheet_, so it is built first and is ready when sheet_ takes it in the
    // constructor.
    win::TextFile file_;
    CxfReading sheet_;
};

DrawingFile::DrawingFile(const std::string& file) : file_(file)
{
    // An empty name leaves no reading and no notice, so Done is true at once.
    if (file.empty())
        return;
    std::error_code error;
    // The error_code form does not throw on failure.
    const std::string hostPath =
        std::filesystem::absolute(win::ResolvePath(file), error).lexically_normal().string();
    std::string head, reason;
    struct stat info;
    const int fd = OpenHead(hostPath, head, info, reason);
    if (fd < 0) {
        shown_.notice = "Impossibile aprire il file " + Quoted(file) + ": " + reason + ".";
        return;
    }
    switch (KindOf(head)) {
    case Kind::Cxf: {
        // The limits come from the bytes held, not the nominal size, so a file that is mostly
        // holes gets a budget that fits it.
        auto cxf = std::make_unique<CxfFile>(shown_.drawing, ReadLimits::ForFile(HeldBytes(info)));
        // The sheet is read through the platform's text file, by its name.
        if (cxf->Open(hostPath)) {
            // Capped at the geometry budget, so a huge st_size does not reserve beyond what the
            // reading may keep.
            shown_.drawing.Reserve(std::min(static_cast<std::size_t>(info.st_size), ReadLimits::kGeometryBudget));
            reading_ = std::move(cxf);
        } else {
            shown_.notice = "Impossibile aprire il file " + Quoted(file) + ": file non leggibile.";
        }
        break;
    }
    case Kind::Dxf:
        reading_ = DxfReading::Start(fd, HeldBytes(info), shown_.drawing);
        // A null reading means the DXF reader did not start.
        if (!reading_)
            shown_.notice = "Impossibile aprire il file " + Quoted(file) + ": il lettore dei disegni DXF non si avvia.";
        break;
    case Kind::Dwf:
    case Kind::Dwg:
        shown_.notice = "Il file " + Quoted(file) + " è un disegno " + (KindOf(head) == Kind::Dwf ? "DWF" : "DWG") +
                        ": si possono mostrare solo mappe CXF e disegni DXF.";
        break;
    case Kind::Unknown:
        shown_.notice = "Il file " + Quoted(file) + " non è una mappa CXF né un disegno DXF.";
        break;
    }
    // Closed whenever the open succeeded; the CXF reading has already opened the file again by its
    // name.
    close(fd);
}

DrawingFile::~DrawingFile() = default;

void DrawingFile::Step()
{
    // Precondition: not Done, because reading_ is dereferenced here.
    if (const std::optional<ReadEnd> end = reading_->Step()) {
        reading_.reset();
        if (*end == ReadEnd::Unreadable)
            shown_.drawing = Drawing();
        shown_.notice = PartNotice(file_, *end, shown_.drawing);
    }
}

void DrawingFile::Finish()
{
    while (!Done()) {
        // Rounded up, so 0.3 ms left waits 1 ms rather than turning into a busy loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(Due() - Reading::Clock::now());
        pollfd awaited{Awaited(), POLLIN, 0};
        // The wait happens only with a descriptor and time left, and lasts at most a second;
        // otherwise the step runs at once.
        if (awaited.fd >= 0 && left.count() > 0)
            poll(&awaited, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 1000)));
        Step();
    }
}

Shown OpenDrawing(const std::string& file)
{
    DrawingFile drawing(file);
    drawing.Finish();
    return std::move(drawing).Take();
}

}  // namespace viewer
