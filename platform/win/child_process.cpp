#include "platform/win/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

extern char** environ;

namespace win {
namespace {

// Descriptors a child can be handed; a fixed array, as the child may not allocate.
constexpr std::size_t kMostDescriptors = 16;
// The child's own stack while it sets itself up; a copy, as its memory is.
constexpr std::size_t kChildStack = 256 << 10;

// Everything the child needs, made before it starts.
struct Plan {
    const char* path;
    char* const* argv;
    const int* descriptors;
    std::size_t count;
    bool diesWithParent;
    pid_t parent;
    const ChildLimits* limits;
    int errorPipe;
};

// The shell's search: an empty entry is the current folder.
std::string FoundOnPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/bin:/usr/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = end == start ? "." : folders.substr(start, end - start);
        const std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Lowers a limit to value; never raises the caller's own.
void Lower(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit;
    if (getrlimit(resource, &limit) != 0)
        return;
    limit.rlim_cur = std::min(limit.rlim_cur, soft);
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    setrlimit(resource, &limit);
}

[[noreturn]] void Fail(int errorPipe)
{
    const int error = errno;
    while (write(errorPipe, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// In the child, before it runs the program: only calls safe there. Every
// signal is blocked on entry.
__attribute__((no_sanitize("address"))) int RunChild(void* argument)
{
    const Plan& plan = *static_cast<const Plan*>(argument);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(signal, &standard, nullptr);
    }
    // A starter that died before this line is no longer the parent.
    if (plan.diesWithParent && (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != plan.parent)) {
        errno = ESRCH;
        Fail(plan.errorPipe);
    }
    if (plan.limits) {
        const auto cpu = static_cast<rlim_t>(plan.limits->cpu.count());
        Lower(RLIMIT_CPU, cpu, cpu + 1);
        Lower(RLIMIT_CORE, 0, 0);
        if (plan.limits->addressSpace > 0)
            Lower(RLIMIT_AS, plan.limits->addressSpace, plan.limits->addressSpace);
    }
    // Everything is first copied above the places it goes to, so that no
    // handed descriptor (nor the error pipe) is overwritten before it is copied.
    const int count = static_cast<int>(plan.count);
    const int errorPipe = fcntl(plan.errorPipe, F_DUPFD_CLOEXEC, count);
    if (errorPipe < 0)
        Fail(plan.errorPipe);
    int moved[kMostDescriptors];
    for (int i = 0; i < count; ++i) {
        moved[i] = plan.descriptors[i] < 0 ? -1 : fcntl(plan.descriptors[i], F_DUPFD_CLOEXEC, count);
        if (moved[i] < 0) {
            const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
            moved[i] = null < 0 ? -1 : fcntl(null, F_DUPFD_CLOEXEC, count);
            if (moved[i] < 0)
                Fail(errorPipe);
            if (null != moved[i])
                close(null);
        }
    }
    for (int i = 0; i < count; ++i)
        if (dup2(moved[i], i) < 0)
            Fail(errorPipe);
    close_range(static_cast<unsigned>(count), ~0U, CLOSE_RANGE_CLOEXEC);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(plan.path, plan.argv, environ);
    Fail(errorPipe);
}

// The child is started as a copy of this process (never sharing its memory,
// so that the sanitizers and the caller's other threads see nothing of it),
// with its pidfd made in the same step: it names this child even when the
// system reaps it at once.
int Clone(Plan& plan, Child& child)
{
    void* stack = mmap(nullptr, kChildStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return errno;
    // No handler of the caller's may run in the child before it resets them.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    int pidfd = -1;
    const pid_t pid = clone(RunChild, static_cast<char*>(stack) + kChildStack, CLONE_PIDFD | SIGCHLD, &plan, &pidfd);
    const int error = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    munmap(stack, kChildStack);
    if (pid < 0)
        return error;
    child = {pid, pidfd};
    return 0;
}

// By the pidfd, so that no other child that took the same number is waited for.
void WaitFor(int pidfd)
{
    siginfo_t info;
    while (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED) < 0 && errno == EINTR) {
    }
}

}  // namespace

int StartChild(const ChildSetup& setup, Child& child)
{
    if (setup.args.empty() || setup.descriptors.size() > kMostDescriptors)
        return EINVAL;
    const std::string path = FoundOnPath(setup.program);
    if (path.empty())
        return ENOENT;
    std::vector<std::string> args = setup.args;
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        return errno;
    Plan plan{path.c_str(),
              argv.data(),
              setup.descriptors.data(),
              setup.descriptors.size(),
              setup.diesWithParent,
              getpid(),
              setup.limits ? &*setup.limits : nullptr,
              errorPipe[1]};
    int error = Clone(plan, child);
    close(errorPipe[1]);
    if (error == 0) {
        // Its end of the pipe closes when the program runs; an errno comes when it cannot.
        ssize_t got;
        while ((got = read(errorPipe[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (got != sizeof error)
            error = 0;
        if (error != 0) {
            WaitFor(child.pidfd);
            close(child.pidfd);
            child = {};
        }
    }
    close(errorPipe[0]);
    return error;
}

ChildEnd ReapChild(const Child& child)
{
    siginfo_t info{};
    int waited;
    while ((waited = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(child.pidfd), &info,
                            WEXITED | WNOHANG)) < 0 &&
           errno == EINTR) {
    }
    // ECHILD: the system collected it already, and its status with it.
    if (waited < 0)
        return ChildEnd::Unknown;
    if (info.si_pid == 0)
        return ChildEnd::Running;
    return info.si_code == CLD_EXITED && info.si_status == 0 ? ChildEnd::Succeeded : ChildEnd::Failed;
}

void ReapLater(Child child)
{
    const auto collect = [pidfd = child.pidfd] {
        WaitFor(pidfd);
        close(pidfd);
    };
    try {
        std::thread(collect).detach();
    } catch (const std::system_error&) {
        // Out of threads: it stays a zombie until the program ends.
        close(child.pidfd);
    }
}

}  // namespace win
