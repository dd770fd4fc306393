// Feeds any bytes to acad-host's command line, one input line a line, with a
// drawing open and no module loaded; loading a module or opening a drawing
// file is passed over, as it would run or read whatever the line names. An
// echo is one output line, and the arguments of every list must print as
// AutoLISP reads them back.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/acad/host/command_line.h"
#include "platform/acad/host/lisp_text.h"
#include "platform/acad/host_state.h"

using fuzz::Require;

namespace {

// The arguments as the host prints them, or nothing when they cannot be passed.
std::optional<std::string> PrintedArguments(std::string_view line, bool& loads)
{
    std::string error;
    std::optional<std::vector<acad::LispAtom>> atoms = acad::ReadLispList(line, error);
    Require(atoms.has_value() == error.empty());
    if (!atoms)
        return std::nullopt;
    const std::wstring name = acad::LispKey((*atoms)[0].text);
    loads = name == L"ARXLOAD";
    std::optional<resbuf*> args = acad::ArgumentList(*atoms, 1, error);
    if (!args)
        return std::nullopt;
    const acad::ResbufList owned(*args);
    return acad::PrintLisp(owned.get());
}

// A call with the printed arguments, read again, must print the same.
void RequireReadBack(const std::string& printed, bool several)
{
    const std::string again = "(f " + (several ? printed.substr(1, printed.size() - 2) : printed) + ")";
    bool loads = false;
    const std::optional<std::string> reprinted = PrintedArguments(again, loads);
    Require(reprinted == printed);
}

void Line(std::string_view line)
{
    bool loads = false;
    if (const std::optional<std::string> printed = PrintedArguments(line, loads))
        if (*printed != "nil")
            RequireReadBack(*printed, printed->front() == '(');
    const std::size_t start = line.find_first_not_of(" \t\r\n");
    if (loads || (start != std::string_view::npos && line.substr(start).starts_with(":open")))
        return;
    if (const std::optional<std::string> echo = acad::RunLine(line))
        Require(echo->find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    acad::OpenDrawing(L"Drawing1.dwg", {{L"0"}, {L"ByBlock", L"ByLayer", L"Continuous"}});
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        Line(text.substr(start, end - start));
        start = end + 1;
    }
    acad::EndSession();
    Require(acad::TheHost().documents.empty() && !acad::TheHost().active);
    return 0;
}
