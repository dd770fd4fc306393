#include "platform/win/process.h"

#include "platform/win/paths.h"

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
// freshly started program expects, whatever the caller has set.
bool StartProcess(const std::string& path, std::string argv0, pid_t& pid)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    sigset_t noSignals, pipeSignal;
    sigemptyset(&noSignals);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {argv0.data(), nullptr};
    int error = posix_spawn(&pid, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0;
}

}  // namespace

bool SpawnNoWait(std::string_view program, std::string_view argv0)
{
    pid_t pid;
    if (!StartProcess(ResolvePath(program), std::string(argv0), pid))
        return false;
    // The caller never waits: a detached thread collects the exit status so
    // that no finished child is left behind as a zombie.
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Out of threads: the program runs all the same, unreaped until we end.
    }
    return true;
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
