#include "platform/acad/host/drawing_file.h"

#include "platform/mfc/text_edge.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

namespace acad {
namespace {

std::string WithoutCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool ReadCode(const std::string& line, int& code)
{
    std::size_t begin = line.find_first_not_of(" \t");
    std::size_t end = line.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    auto [ptr, ec] = std::from_chars(line.data() + begin, line.data() + end + 1, code);
    return ec == std::errc() && ptr == line.data() + end + 1;
}

}  // namespace

std::optional<DrawingTables> ReadDrawingTables(const std::string& path, std::string& error)
{
    // Non-blocking, so that a pipe under the drawing's name cannot hang the
    // open; then only a regular file is read, as the converters read theirs.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
        if (fd >= 0)
            close(fd);
        error = "cannot be read";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        error = "is no regular file";
        return std::nullopt;
    }
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary);   // closes the file
    std::istream file(&buffer);
    return ReadDrawingTables(file, error);
}

std::optional<DrawingTables> ReadDrawingTables(std::istream& file, std::string& error)
{
    DrawingTables tables;
    std::string codeLine, value, section, record;
    bool sawSection = false, named = false;
    int code = 0;
    for (bool first = true; std::getline(file, codeLine); first = false) {
        // A byte-order mark may come before the first group code.
        if (first && codeLine.starts_with("\xEF\xBB\xBF"))
            codeLine.erase(0, 3);
        if (!ReadCode(WithoutCr(codeLine), code) || !std::getline(file, value)) {
            error = "is no DXF drawing";
            return std::nullopt;
        }
        value = WithoutCr(value);
        if (!sawSection && code != 999) {
            if (code != 0 || value != "SECTION")
                break;
            sawSection = true;
        }
        if (code == 0) {
            record = value;
            named = false;
        } else if (code == 2 && record == "SECTION") {
            section = value;
        } else if (code == 2 && section == "TABLES" && !named && (record == "LAYER" || record == "LTYPE")) {
            (record == "LAYER" ? tables.layers : tables.linetypes).push_back(mfc::ToQt(value).toStdWString());
            named = true;
        }
    }
    if (!sawSection || file.bad()) {
        error = file.bad() ? "cannot be read" : "is no DXF drawing";
        return std::nullopt;
    }
    return tables;
}

}  // namespace acad
