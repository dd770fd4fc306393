#include "platform/win/process.h"

#include "platform/win/child_process.h"
#include "platform/win/name_case.h"
#include "platform/win/paths.h"
#include "platform/win/system_error.h"

#include <cerrno>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace win {
namespace {

// The caller never waits: the child is collected whenever it ends. It
// outlives the program that started it, as a program started by another does.
int StartNoWait(std::string program, std::vector<std::string> args)
{
    ChildSetup setup;
    setup.program = std::move(program);
    setup.args = std::move(args);
    Child child;
    if (int error = StartChild(setup, child))
        return error;
    ReapLater(child);
    return 0;
}

long ErrorCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    }
    return ERROR_NOT_ENOUGH_MEMORY;
}

}  // namespace

bool SpawnNoWait(std::string_view program, std::string_view argv0)
{
    return StartNoWait(ResolvePath(program), {std::string(argv0)}) == 0;
}

long ShellExecute(std::string_view file, std::string_view parameters)
{
    const std::string_view name = file.substr(file.find_last_of("\\/") + 1);
    if (!EqualIgnoringCase(name, "IExplore.exe"))
        return ERROR_FILE_NOT_FOUND;
    if (int error = StartNoWait("xdg-open", {"xdg-open", std::string(parameters)}))
        return ErrorCode(error);
    return ERROR_SUCCESS;
}

std::string FormatLocalTime(const char* format)
{
    if (!format || !*format)
        return {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // strftime gives 0 when the buffer is short: grow it, within reason.
    for (std::size_t size = 128; size <= 65536; size *= 2) {
        std::vector<char> buffer(size);
        if (std::size_t length = std::strftime(buffer.data(), size, format, &local))
            return std::string(buffer.data(), length);
    }
    return {};
}

}  // namespace win
