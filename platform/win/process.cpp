#include "platform/win/process.h"

#include "platform/win/name_case.h"
#include "platform/win/paths.h"
#include "platform/win/system_error.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace win {
namespace {

// The child starts with no blocked signal and SIGPIPE at its default, as a
// freshly started program expects, whatever the caller has set. Returns 0 or
// the errno of the failed start; a program without a folder is looked for on
// the PATH when searchPath is set.
int StartProcess(const std::string& path, std::vector<std::string> args, bool searchPath, pid_t& pid)
{
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes))
        return error;
    sigset_t noSignals, pipeSignal;
    sigemptyset(&noSignals);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int error = searchPath ? posix_spawnp(&pid, path.c_str(), nullptr, &attributes, argv.data(), environ)
                           : posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// The caller never waits: a detached thread collects the exit status so
// that no finished child is left behind as a zombie.
void Reap(pid_t pid)
{
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Out of threads: the program runs all the same, unreaped until we end.
    }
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
    pid_t pid;
    if (StartProcess(ResolvePath(program), {std::string(argv0)}, false, pid) != 0)
        return false;
    Reap(pid);
    return true;
}

long ShellExecute(std::string_view file, std::string_view parameters)
{
    const std::string_view name = file.substr(file.find_last_of("\\/") + 1);
    if (!EqualIgnoringCase(name, "IExplore.exe"))
        return ERROR_FILE_NOT_FOUND;
    pid_t pid;
    if (int error = StartProcess("xdg-open", {"xdg-open", std::string(parameters)}, true, pid))
        return ErrorCode(error);
    Reap(pid);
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
