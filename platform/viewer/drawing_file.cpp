#include "platform/viewer/drawing_file.h"

#include "cadastral/values.h"
#include "platform/viewer/cxf_drawing.h"
#include "platform/viewer/dxf/dxf_values.h"
#include "platform/viewer/dxf_reader_process.h"
#include "platform/win/open_file.h"
#include "platform/win/paths.h"
#include "platform/win/text_file.h"

#include <fcntl.h>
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

constexpr std::size_t kSniffBytes = 4096;

// The first lines of the head, at most count.
std::vector<std::string_view> FirstLines(std::string_view head, std::size_t count)
{
    std::vector<std::string_view> lines;
    while (lines.size() < count && !head.empty()) {
        const std::size_t end = head.find('\n');
        lines.push_back(cxf::Trimmed(head.substr(0, end)));
        head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
    }
    return lines;
}

Kind KindOf(std::string_view head)
{
    if (head.starts_with("(DWF V"))
        return Kind::Dwf;
    if (head.starts_with("AC10"))
        return Kind::Dwg;
    if (dxf::IsBinaryDxf(head))
        return Kind::Dxf;
    if (head.starts_with(dxf::kUtf8Mark))
        head.remove_prefix(dxf::kUtf8Mark.size());
    const std::vector<std::string_view> lines = FirstLines(head, 2);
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

// Reads the head of a regular file and its size; the notice's reason when it cannot.
bool ReadHead(const std::string& hostPath, std::string& head, std::size_t& size, std::string& reason)
{
    const int fd = win::OpenFile(hostPath, O_RDONLY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        reason = OpenFailure(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    head.resize(kSniffBytes);
    ssize_t n;
    do {
        n = read(fd, head.data(), head.size());
    } while (n < 0 && errno == EINTR);
    close(fd);
    if (n < 0) {
        reason = "file non leggibile";
        return false;
    }
    head.resize(static_cast<std::size_t>(n));
    size = static_cast<std::size_t>(info.st_size);
    return true;
}

// What was read, when it is not the whole file.
std::string PartNotice(const std::string& file, ReadEnd end, const Drawing& drawing)
{
    const std::string shown = ": sono mostrati gli " + std::to_string(drawing.Elements()) + " elementi letti.";
    switch (end) {
    case ReadEnd::Whole: return {};
    case ReadEnd::Cut: return "Il file " + Quoted(file) + " è incompleto" + shown;
    case ReadEnd::TooLarge: return "Il file " + Quoted(file) + " è troppo grande per mostrarlo intero" + shown;
    case ReadEnd::Unreadable: break;
    }
    return "Il file " + Quoted(file) + " non è un disegno DXF leggibile.";
}

void OpenCxf(const std::string& file, const std::string& hostPath, std::size_t size, Shown& shown)
{
    win::TextFile in;
    if (!in.Open(hostPath, win::TextFile::Mode::Read)) {
        shown.notice = "Impossibile aprire il file " + Quoted(file) + ": file non leggibile.";
        return;
    }
    shown.drawing.Reserve(std::min(size, ReadLimits::kGeometryBudget));
    ReadEnd end = ReadCxfDrawing(in, shown.drawing, ReadLimits::ForFile(size));
    // A read error ends the records early as the end of the file does.
    if (!in.Close() && end == ReadEnd::Whole)
        end = ReadEnd::Cut;
    shown.notice = PartNotice(file, end, shown.drawing);
}

void OpenDxf(const std::string& file, const std::string& hostPath, std::size_t size, Shown& shown)
{
    const std::optional<ReadEnd> end = ReadDxfInReader(hostPath, shown.drawing, ReadLimits::ForFile(size));
    if (!end) {
        shown.notice = "Impossibile aprire il file " + Quoted(file) + ": il lettore dei disegni DXF non si avvia.";
        return;
    }
    if (*end == ReadEnd::Unreadable)
        shown.drawing = Drawing();
    shown.notice = PartNotice(file, *end, shown.drawing);
}

}  // namespace

Shown OpenDrawing(const std::string& file)
{
    Shown shown;
    if (file.empty())
        return shown;
    std::error_code error;
    const std::string hostPath =
        std::filesystem::absolute(win::ResolvePath(file), error).lexically_normal().string();
    std::string head, reason;
    std::size_t size = 0;
    if (!ReadHead(hostPath, head, size, reason)) {
        shown.notice = "Impossibile aprire il file " + Quoted(file) + ": " + reason + ".";
        return shown;
    }
    switch (KindOf(head)) {
    case Kind::Cxf: OpenCxf(file, hostPath, size, shown); break;
    case Kind::Dxf: OpenDxf(file, hostPath, size, shown); break;
    case Kind::Dwf:
    case Kind::Dwg:
        shown.notice = "Il file " + Quoted(file) + " è un disegno " + (KindOf(head) == Kind::Dwf ? "DWF" : "DWG") +
                       ": si possono mostrare solo mappe CXF e disegni DXF.";
        break;
    case Kind::Unknown:
        shown.notice = "Il file " + Quoted(file) + " non è una mappa CXF né un disegno DXF.";
        break;
    }
    return shown;
}

}  // namespace viewer
