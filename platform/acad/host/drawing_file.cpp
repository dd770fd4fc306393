/*
 * Reads a DXF as pairs of lines, a group code and then its value, and collects the names of its
 * LAYER and LTYPE table records. The path overload opens the file and hands the stream to the
 * stream overload, which does all the parsing.
 */
#include "platform/acad/host/drawing_file.h"

#include "platform/mfc/text_edge.h"
#include "platform/win/open_file.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>

#include <cerrno>
#include <charconv>

namespace acad {
namespace {

std::string WithoutCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Blanks around the code are allowed, but the rest must be one integer: ' 0 ' reads, while '0x'
// and an empty line do not.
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
    const int fd = win::OpenFile(path, O_RDONLY);
    if (fd < 0) {
        // EISDIR or EINVAL is reported as no regular file, and any other failure as unreadable.
        error = errno == EISDIR || errno == EINVAL ? "is no regular file" : "cannot be read";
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
        // Before the first section only comments (999) may come. Any first pair other than
        // 0/SECTION ends the loop and is reported as no DXF.
        if (!sawSection && code != 999) {
            if (code != 0 || value != "SECTION")
                break;
            sawSection = true;
        }
        // Code 0 starts a record, and code 2 in a SECTION record names the section. Inside TABLES
        // only the first code 2 of a LAYER or LTYPE record is its name; a TABLE record with 2
        // LAYER heads the table and adds nothing.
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
