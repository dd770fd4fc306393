/*
 * Tests process.h by starting real children. This test binary, linked under the prefix, doubles as
 * a probe that records its own command line. A shell script shows that SpawnNoWait returns while
 * its child still runs, and a fake xdg-open on PATH records what ShellExecute passes. Each test
 * then waits until no child is left, so a child never collected fails it. FormatLocalTime is
 * checked for shape and for a format longer than its first buffer.
 */
#include "platform/win/process.h"

#include "platform/win/system_error.h"
#include "platform/win/test_prefix.h"

#include <sys/wait.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <thread>

namespace win {
namespace {

using testing::Contents;

// Started by SpawnNoWait below with this variable set, this test program only
// records its command line (a shebang script would not see its argv[0]) and
// ends before any test runs.
const bool kIsProbe = [] {
    // The variable is set only around SpawnNoWait in the first test, so any other run of this
    // binary skips the probe.
    const char* out = std::getenv("PARCELIO_SPAWN_PROBE");
    if (!out)
        return false;
    // /proc/self/cmdline holds each argument followed by a NUL, so an argv0 of "PARAMETRI" alone
    // reads "PARAMETRI\0".
    const std::string commandLine = testing::Contents("/proc/self/cmdline");
    const std::string part = std::string(out) + ".part";
    // Written under a .part name and then renamed, so the waiting test never reads a half-written
    // file.
    std::ofstream(part, std::ios::binary) << commandLine;
    std::rename(part.c_str(), out);
    // _Exit ends the probe at once: main is never reached, so no test runs, and no atexit handler
    // or static destructor runs either.
    std::_Exit(0);
}();

bool WaitFor(const std::function<bool()>& done)
{
    // A twenty-second deadline, polled every 10 ms; false means it passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// True once this process has no child left, finished or not.
bool NoChildLeft()
{
    siginfo_t info{};
    // WNOWAIT leaves a finished child waitable, so this only looks. ECHILD means no child remains,
    // whether running or unreaped.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
}

class ProcessTest : public testing::TestPrefix {};

TEST_F(ProcessTest, StartsTheLinkedProgramWithArgv0AsItsWholeCommandLine)
{
    ASSERT_FALSE(kIsProbe);
    MakeFolder("Parcelio");
    // The link's spelling differs in case from the Windows path below, so ResolvePath's matching
    // is exercised too.
    std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), OnC("Parcelio/Tarandel.exe"));
    const std::string out = (prefix_ / "cmdline").string();
    setenv("PARCELIO_SPAWN_PROBE", out.c_str(), 1);
    const bool started = SpawnNoWait("C:\\parcelio\\TARANDEL.EXE", "PARAMETRI");
    unsetenv("PARCELIO_SPAWN_PROBE");
    ASSERT_TRUE(started);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(out); }));
    // Ten bytes, one argument and its NUL, show that argv holds nothing else.
    EXPECT_EQ(Contents(out), std::string("PARAMETRI\0", 10));
    EXPECT_TRUE(WaitFor(NoChildLeft)) << "the finished program is left as a zombie";
}

TEST_F(ProcessTest, ReturnsWhileTheScriptStillRuns)
{
    // The script runs on only once the test has seen SpawnNoWait return.
    MakeFile("Tools/Wait.sh",
             "#!/bin/sh\n"
             "cd \"$(dirname \"$0\")\"\n"
             "i=0\n"
             "while [ ! -e go ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
             "if [ -e go ]; then echo \"args=$#\" > out.part; else echo waited > out.part; fi\n"
             "mv out.part out\n");
    // Executable by its owner, so the shebang script can be started directly.
    std::filesystem::permissions(OnC("Tools/Wait.sh"), std::filesystem::perms::owner_all);
    ASSERT_TRUE(SpawnNoWait("c:\\tools\\wait.sh", "PARAMETRI"));
    // "go" is made only after SpawnNoWait returned. If the call had waited, the script would have
    // timed out and written "waited" instead of "args=0".
    MakeFile("Tools/go");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(OnC("Tools/out")); }));
    EXPECT_EQ(Contents(OnC("Tools/out")), "args=0\n");
    EXPECT_TRUE(WaitFor(NoChildLeft)) << "the finished script is left as a zombie";
}

TEST_F(ProcessTest, FailsWhenNothingCanBeStarted)
{
    // A file with no executable format, a missing file and a folder must each make SpawnNoWait
    // return false.
    MakeFile("Parcelio/Tarandel.exe", "not a program");
    EXPECT_FALSE(SpawnNoWait("c:\\parcelio\\tarandel.exe", "PARAMETRI"));
    EXPECT_FALSE(SpawnNoWait("c:\\parcelio\\missing.exe", "PARAMETRI"));
    EXPECT_FALSE(SpawnNoWait("c:\\parcelio", "PARAMETRI"));
}

TEST_F(ProcessTest, TheBrowserIsTheDesktopsOpenerOnThePath)
{
    // The fake opener writes its argument count, then each argument followed by '|'.
    MakeFile("bin/xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.part\"\n/bin/mv \"$0.part\" \"$0.args\"\n");
    std::filesystem::permissions(OnC("bin/xdg-open"), std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", OnC("bin").c_str(), 1);
    // The address, spaces and quotes included, must reach xdg-open as one unchanged argument.
    const long started = ShellExecute("IExplore.exe", "https://example.org/a b?c=\"d\"");
    // Any program other than IExplore.exe gives ERROR_FILE_NOT_FOUND without starting anything.
    const long other = ShellExecute("C:\\Windows\\notepad.exe", "x");
    setenv("PATH", OnC("nowhere").c_str(), 1);
    // The name matches without regard to case, but with no xdg-open on PATH the start fails and
    // its error maps to ERROR_FILE_NOT_FOUND.
    const long missing = ShellExecute("iexplore.EXE", "https://example.org");
    setenv("PATH", oldPath.c_str(), 1);

    ASSERT_EQ(started, ERROR_SUCCESS);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(OnC("bin/xdg-open.args")); }));
    EXPECT_EQ(Contents(OnC("bin/xdg-open.args")), "1|https://example.org/a b?c=\"d\"|");
    EXPECT_EQ(other, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(WaitFor(NoChildLeft)) << "the finished opener is left as a zombie";
}

TEST(LocalTimeTest, FormatsNowWithStrftime)
{
    std::string stamp = FormatLocalTime("%Y/%m/%d - %H.%M.%S");
    // Every digit becomes 9, so the shape is checked whatever the time.
    for (char& c : stamp)
        if (c >= '0' && c <= '9')
            c = '9';
    EXPECT_EQ(stamp, "9999/99/99 - 99.99.99");
    std::string longFormat;
    for (int i = 0; i < 300; ++i)
        longFormat += "%Y";
    // 300 "%Y" give 1200 characters with four-digit years, beyond the first 128-byte buffer, so
    // the buffer must grow.
    EXPECT_EQ(FormatLocalTime(longFormat.c_str()).size(), 1200u);
    // An empty format gives "" without calling strftime.
    EXPECT_EQ(FormatLocalTime(""), "");
}

}  // namespace
}  // namespace win
