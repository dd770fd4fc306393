#include "platform/viewer/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace viewer {
namespace {

// How long its owner waits for a killed reader before leaving it to be
// collected whenever it ends.
constexpr int kReapMilliseconds = 100;

}  // namespace

std::unique_ptr<ReaderProcess> ReaderProcess::Start(const std::string& program, int input, const Limits& limits)
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return nullptr;
    // The input was opened non-blocking; the reader maps it.
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) & ~O_NONBLOCK);
    win::Child child;
    const int error = win::StartChild({program, {program}, {input, pipe[1], -1}, true, limits}, child);
    close(pipe[1]);
    if (error != 0) {
        close(pipe[0]);
        return nullptr;
    }
    fcntl(pipe[0], F_SETFL, O_NONBLOCK);
    return std::unique_ptr<ReaderProcess>(new ReaderProcess(child, pipe[0]));
}

void ReaderProcess::Kill()
{
    if (end_ == win::ChildEnd::Running)
        syscall(SYS_pidfd_send_signal, child_.pidfd, SIGKILL, nullptr, 0);
}

bool ReaderProcess::Reaped()
{
    if (end_ == win::ChildEnd::Running)
        end_ = win::ReapChild(child_);
    return end_ != win::ChildEnd::Running;
}

ReaderProcess::~ReaderProcess()
{
    close(out_);
    Kill();
    pollfd ended{child_.pidfd, POLLIN, 0};
    if (!Reaped() && !(poll(&ended, 1, kReapMilliseconds) > 0 && Reaped()))
        win::ReapLater(child_);
    else
        close(child_.pidfd);
}

}  // namespace viewer
