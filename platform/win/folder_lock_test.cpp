/*
 * Tests FolderLock from two processes on a folder with mode 0333, which may be written and
 * searched but not read. The child holds the lock while a grandchild waits for it, and the
 * grandchild may create its file only after the first lock is released.
 */
#include "platform/win/folder_lock.h"

#include "platform/win/test_prefix.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace win {
namespace {

using namespace std::chrono_literals;

class FolderLockTest : public testing::TestPrefix {};

// A folder that its owner may write but not read, as that owner: the lock
// still holds, so that two programs never put outputs of it in place at once,
// and it leaves nothing behind.
TEST_F(FolderLockTest, HoldsForAFolderThatMayNotBeRead)
{
    MakeFolder("Shape");
    const std::string folder = OnC("Shape");
    const passwd* nobody = getpwnam("nobody");
    // Only root can switch to another user; when "nobody" is missing, the test skips.
    if (geteuid() == 0 && !nobody)
        GTEST_SKIP() << "no unprivileged user to run as";
    // Stdio is flushed before fork so that buffered output is not written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool dropped = true;
        // The prefix, drive_c and the folder are handed to nobody so that it can reach and own the
        // folder. Groups, then gid, then uid are dropped, because after setuid the process can no
        // longer change its groups.
        if (geteuid() == 0)
            dropped = chown(prefix_.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                      chown((prefix_ / "drive_c").c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                      chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 && setgroups(0, nullptr) == 0 &&
                      setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
        if (dropped && chmod(folder.c_str(), 0333) == 0) {
            const FolderHandle handle = OpenFolder(folder, LastLink::NotFollowed);
            const std::string taken = folder + "/taken";
            int go[2];
            EXPECT_EQ(pipe(go), 0);
            std::fflush(nullptr);
            const pid_t second = fork();   // before the first takes it, whose descriptor it would share
            if (second == 0) {
                char byte;
                // The byte is written only once the first lock is held, so the grandchild's
                // attempt comes while that lock is held.
                bool made = read(go[0], &byte, 1) == 1;
                {
                    const FolderLock lock(handle);
                    made = made && lock.Held() && creat(taken.c_str(), 0600) >= 0;
                }
                _exit(made ? 0 : 1);
            }
            auto held = std::make_unique<FolderLock>(handle);
            EXPECT_TRUE(held->Held());
            EXPECT_EQ(write(go[1], "x", 1), 1);
            // This gives the grandchild time to create "taken" if the lock failed to hold it off.
            std::this_thread::sleep_for(300ms);
            EXPECT_NE(access(taken.c_str(), F_OK), 0) << "the second took the lock while the first held it";
            // Releasing the first lock removes its file and lets the grandchild's lock through.
            held.reset();
            int status = 0;
            waitpid(second, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(access(taken.c_str(), F_OK), 0);
            // Each holder unlinks the lock file on release, so none should be left.
            EXPECT_NE(access((folder + "/" + FolderLock::kName).c_str(), F_OK), 0);
        }
        std::fflush(nullptr);
        // Failures inside the child reach the parent only through this exit code; 2 marks that
        // privileges could not be dropped.
        _exit(!dropped ? 2 : HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The mode is restored so that the fixture can remove the folder.
    chmod(folder.c_str(), 0755);
}

}  // namespace
}  // namespace win
