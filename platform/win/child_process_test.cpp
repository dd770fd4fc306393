/*
 * Tests of StartChild, ReapChild and ReapLater. Each test may first put the host process in an
 * unusual state through HostState: signals blocked or ignored, or standard descriptors closed. It
 * then starts a shell or another program and checks what the child wrote to a pipe, or how it
 * ended. HostState's destructor undoes what it changed, so each test leaves the process as it
 * found it.
 */
#include "platform/win/child_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace win {
namespace {

// What a child wrote to the pipe handed to it as its standard output, once it
// has ended.
std::string Output(int pipe)
{
    std::string out;
    char buffer[4096];
    ssize_t n;
    // The loop reads until end of file (n == 0) or a real error, and retries on EINTR without
    // appending. End of file comes only once every write end is closed, so callers must close
    // their own copy first.
    while ((n = read(pipe, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        out.append(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    close(pipe);
    return out;
}

int WaitStatus(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// What sh -c script writes to its standard output.
std::string RunShell(const std::string& script)
{
    ChildSetup setup;
    setup.program = "sh";
    setup.args = {"sh", "-c", script};
    int pipe[2];
    EXPECT_EQ(pipe2(pipe, O_CLOEXEC), 0);
    // Each -1 gives the child /dev/null at that place, so only its standard output reaches the
    // pipe.
    setup.descriptors = {-1, pipe[1], -1};
    Child child;
    EXPECT_EQ(StartChild(setup, child), 0);
    // Without this close the host would keep the write end open, and Output would never see end of
    // file.
    close(pipe[1]);
    const std::string out = Output(pipe[0]);
    // The child is collected by pid rather than through ReapChild, so its pidfd still has to be
    // closed on its own.
    WaitStatus(child.pid);
    close(child.pidfd);
    return out;
}

// The host's own state: blocked and ignored signals, and its standard
// descriptors closed, each put back when the test ends.
class HostState {
public:
    // Block keeps no record of its own, because restoring this saved mask undoes every signal it
    // blocked.
    HostState() { sigprocmask(SIG_SETMASK, nullptr, &mask_); }
    ~HostState()
    {
        sigprocmask(SIG_SETMASK, &mask_, nullptr);
        for (auto& [signal, action] : actions_)
            sigaction(signal, &action, nullptr);
        for (int fd = 0; fd < 3; ++fd)
            if (saved_[fd] >= 0) {
                dup2(saved_[fd], fd);
                close(saved_[fd]);
            }
    }
    void Block(int signal)
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        sigprocmask(SIG_BLOCK, &set, nullptr);
    }
    void Ignore(int signal)
    {
        struct sigaction ignore {}, before;
        ignore.sa_handler = SIG_IGN;
        sigaction(signal, &ignore, &before);
        actions_.emplace_back(signal, before);
    }
    void CloseStandard(int fd)
    {
        // The copy is placed at 10 or above so that it cannot take one of the places 0 to 2
        // itself. It is close-on-exec so that no child inherits it.
        saved_[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 10);
        close(fd);
    }

private:
    sigset_t mask_;
    std::vector<std::pair<int, struct sigaction>> actions_;
    int saved_[3] = {-1, -1, -1};
};

TEST(ChildProcess, StartsWithNoSignalBlockedOrIgnoredWhateverTheHostSet)
{
    HostState host;
    host.Block(SIGXCPU);
    host.Block(SIGTERM);
    host.Ignore(SIGPIPE);
    host.Ignore(SIGINT);
    const std::string status = RunShell("grep -E '^Sig(Blk|Ign)' /proc/self/status");
    // Both masks are zero although the host blocks SIGXCPU and SIGTERM and ignores SIGPIPE and
    // SIGINT.
    EXPECT_EQ(status, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

TEST(ChildProcess, HandedDescriptorsSitWhereTheChildExpectsThemAndNothingElseIsOpen)
{
    const std::string file = testing::TempDir() + "/drawing";
    const int written = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_EQ(write(written, "drawing\n", 8), 8);
    close(written);
    HostState host;
    host.CloseStandard(0);
    host.CloseStandard(1);
    // The host's 0 is the pipe the child writes to and its 1 the drawing
    // the child reads: each goes where the other is. None is close-on-exec.
    int pipe[2];
    ASSERT_EQ(pipe2(pipe, 0), 0);
    // With 0 and 1 closed, pipe2 takes the lowest free numbers, so the read end is 0 and the write
    // end is 1 before they are rearranged below.
    ASSERT_EQ(pipe[0], 0);
    const int read = dup(pipe[0]);
    dup2(pipe[1], 0);
    const int drawing = open(file.c_str(), O_RDONLY);
    ASSERT_EQ(dup2(drawing, 1), 1);
    close(drawing);
    ChildSetup setup;
    setup.program = "/bin/sh";
    setup.args = {"sh", "-c", "wc -c; ls /proc/$$/fd | tr '\\n' ' '"};
    // The child's 0 is the host's 1 and the other way round. StartChild must therefore move both
    // descriptors out of the way before placing either.
    setup.descriptors = {1, 0, -1};
    Child child;
    ASSERT_EQ(StartChild(setup, child), 0);
    close(0);
    close(1);
    // "8" is wc's count of the eight bytes of "drawing\n". The shell's open descriptors are only
    // the three handed to it.
    EXPECT_EQ(Output(read), "8\n0 1 2 ");
    EXPECT_EQ(WaitStatus(child.pid), 0);
    close(child.pidfd);
}

TEST(ChildProcess, ItsLimitsHoldEvenWhenTheHostBlocksTheSignalOfTheCpuLimit)
{
    HostState host;
    host.Block(SIGXCPU);
    ChildSetup setup;
    setup.program = "sh";
    setup.args = {"sh", "-c", "grep -E '^Max (cpu time|address space|core file size)' /proc/self/limits; "
                              "while :; do :; done"};
    // The soft CPU limit of one second gets a hard limit one second higher (2 at 916). The address
    // space is 1 << 30, which is 1073741824 bytes.
    setup.limits = ChildLimits{std::chrono::seconds{1}, std::uint64_t{1} << 30};
    int pipe[2];
    ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
    setup.descriptors = {-1, pipe[1], -1};
    Child child;
    ASSERT_EQ(StartChild(setup, child), 0);
    close(pipe[1]);
    const std::string limits = Output(pipe[0]);
    const int status = WaitStatus(child.pid);
    close(child.pidfd);
    EXPECT_NE(limits.find("Max cpu time              1                    2"), std::string::npos) << limits;
    EXPECT_NE(limits.find("Max core file size        0                    0"), std::string::npos) << limits;
    EXPECT_NE(limits.find("Max address space         1073741824           1073741824"), std::string::npos) << limits;
    ASSERT_TRUE(WIFSIGNALED(status));
    // The endless loop passes the one-second limit. SIGXCPU ends the child because it starts with
    // that signal unblocked, whatever the host blocked.
    EXPECT_EQ(WTERMSIG(status), SIGXCPU);
}

TEST(ChildProcess, AChildThatDiesWithItsParentEndsWithTheThreadThatStartedIt)
{
    Child child;
    // The starting thread ends at join, so the child gets SIGKILL then. The poll below waits up to
    // 5 seconds for the pidfd to become readable.
    std::thread([&] {
        ChildSetup setup;
        setup.program = "sleep";
        setup.args = {"sleep", "30"};
        setup.diesWithParent = true;
        ASSERT_EQ(StartChild(setup, child), 0);
    }).join();
    pollfd ended{child.pidfd, POLLIN, 0};
    EXPECT_EQ(poll(&ended, 1, 5000), 1);
    const int status = WaitStatus(child.pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    close(child.pidfd);
}

TEST(ChildProcess, AProgramThatCannotRunIsToldAndLeavesNoChild)
{
    const std::string file = testing::TempDir() + "/not-a-program";
    close(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    struct Case {
        std::string program;
        int error;
    };
    // The first two fail in FoundOnPath with ENOENT. The file without execute permission fails in
    // execve, whose EACCES comes back through the error pipe.
    for (const Case& c : {Case{"/nowhere/program", ENOENT}, Case{"no-such-program-on-the-path", ENOENT},
                          Case{file, EACCES}}) {
        ChildSetup setup;
        setup.program = c.program;
        setup.args = {c.program};
        Child child;
        EXPECT_EQ(StartChild(setup, child), c.error) << c.program;
        EXPECT_EQ(child.pid, -1);
    }
    siginfo_t info{};
    // ECHILD means no child is left to wait for, so every failed start was collected. WNOWAIT
    // leaves any child it finds as it is.
    EXPECT_TRUE(waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD);
}

// How a child ended: its status, or none when the host ignores SIGCHLD, as
// the system then collects it itself.
TEST(ChildProcess, ItsEndIsToldAndALostStatusIsToldAsLost)
{
    struct Case {
        const char* script;
        bool ignoreChildren;
        ChildEnd end;
    };
    // With SIGCHLD ignored the system collects the child itself, so ReapChild's waitid gets ECHILD
    // and reports Unknown. "kill -9 $$" ends the shell by a signal, which counts as Failed.
    for (const Case& c : {Case{"exit 0", false, ChildEnd::Succeeded}, Case{"exit 3", false, ChildEnd::Failed},
                          Case{"kill -9 $$", false, ChildEnd::Failed}, Case{"exit 0", true, ChildEnd::Unknown},
                          Case{"exit 3", true, ChildEnd::Unknown}}) {
        HostState host;
        if (c.ignoreChildren)
            host.Ignore(SIGCHLD);
        ChildSetup setup;
        setup.program = "sh";
        setup.args = {"sh", "-c", c.script};
        Child child;
        ASSERT_EQ(StartChild(setup, child), 0);
        pollfd ended{child.pidfd, POLLIN, 0};
        ASSERT_EQ(poll(&ended, 1, 5000), 1);
        EXPECT_EQ(ReapChild(child), c.end) << c.script;
        close(child.pidfd);
    }
}

TEST(ChildProcess, AChildLeftToTheReaperIsCollectedWhenItEnds)
{
    ChildSetup setup;
    setup.program = "sleep";
    setup.args = {"sleep", "0.2"};
    Child child;
    ASSERT_EQ(StartChild(setup, child), 0);
    // Right after the start, sleep 0.2 is still running.
    EXPECT_EQ(ReapChild(child), ChildEnd::Running);
    ReapLater(child);
    siginfo_t info{};
    // The check is repeated up to 500 times 10 ms, that is 5 seconds, until the reaper thread has
    // collected the child. WNOWAIT keeps the test itself from collecting it.
    for (int i = 0; i < 500 && !(waitid(P_PID, child.pid, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD);
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waitid(P_PID, child.pid, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD);
}

}  // namespace
}  // namespace win
