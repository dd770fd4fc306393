#include "platform/viewer/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace viewer {
namespace {

// How long a killed reader is waited for before it is left to the system.
constexpr int kReapMilliseconds = 2000;

void SetLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// In the child, between fork and exec: only calls safe there.
[[noreturn]] void RunChild(const char* program, int input, int out, pid_t parent, const ReaderProcess::Limits& limits)
{
    // Dies with the host; a host that died before this line is no longer the parent.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
        _exit(127);
    // Past the soft limit SIGXCPU ends it, past the hard one SIGKILL; no core file.
    const rlimit cpu{static_cast<rlim_t>(limits.cpu.count()), static_cast<rlim_t>(limits.cpu.count()) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    SetLimit(RLIMIT_CORE, 0);
    if (limits.addressSpace > 0)
        SetLimit(RLIMIT_AS, limits.addressSpace);
    const int null = open("/dev/null", O_WRONLY);
    if (dup2(input, 0) < 0 || dup2(out, 1) < 0 || (null >= 0 && dup2(null, 2) < 0))
        _exit(127);
    // Nothing of the host's stays open in it.
    close_range(3, ~0U, 0);
    // The input was opened non-blocking; the reader maps it.
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) & ~O_NONBLOCK);
    char* const argv[] = {const_cast<char*>(program), nullptr};
    execv(program, argv);
    _exit(127);
}

}  // namespace

std::unique_ptr<ReaderProcess> ReaderProcess::Start(const std::string& program, int input, const Limits& limits)
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return nullptr;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        RunChild(program.c_str(), input, pipe[1], parent, limits);
    close(pipe[1]);
    const int pidfd = pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1;
    if (pid < 0 || pidfd < 0) {
        close(pipe[0]);
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);   // just killed: it cannot linger
        }
        return nullptr;
    }
    fcntl(pipe[0], F_SETFL, O_NONBLOCK);
    fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<ReaderProcess>(new ReaderProcess(pid, pidfd, pipe[0]));
}

void ReaderProcess::Kill()
{
    if (!reaped_)
        syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0);
}

bool ReaderProcess::Reaped()
{
    if (reaped_)
        return true;
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid_, &status, WNOHANG);
    } while (waited < 0 && errno == EINTR);
    if (waited == 0)
        return false;
    // ECHILD: the system reaped it already, and its status with it.
    reaped_ = true;
    endedWell_ = waited == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

ReaderProcess::~ReaderProcess()
{
    close(out_);
    Kill();
    pollfd ended{pidfd_, POLLIN, 0};
    if (!Reaped() && poll(&ended, 1, kReapMilliseconds) > 0)
        Reaped();
    close(pidfd_);
}

}  // namespace viewer
