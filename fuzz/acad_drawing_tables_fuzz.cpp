// Feeds any bytes to acad-host's reader of a drawing's LAYER and LTYPE tables.
// A damaged drawing must be refused or read, never crash or hang; names are
// whole lines; and a drawing reads the same with CR LF line ends as with LF.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/acad/host/drawing_file.h"

using fuzz::Require;

namespace {

std::optional<acad::DrawingTables> Read(std::string bytes)
{
    std::istringstream in(std::move(bytes));
    std::string error;
    std::optional<acad::DrawingTables> tables = acad::ReadDrawingTables(in, error);
    Require(tables.has_value() == error.empty());
    return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<acad::DrawingTables> tables = Read(bytes);
    if (tables)
        for (const auto* names : {&tables->layers, &tables->linetypes})
            for (const std::wstring& name : *names)
                Require(name.find(L'\n') == std::wstring::npos);

    if (bytes.find('\r') != std::string::npos)
        return 0;
    std::string crlf;
    for (char c : bytes)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::optional<acad::DrawingTables> same = Read(crlf);
    Require(same.has_value() == tables.has_value());
    if (tables)
        Require(same->layers == tables->layers && same->linetypes == tables->linetypes);
    return 0;
}
