#include "platform/win/replacement.h"

#include "platform/win/test_prefix.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace win {
namespace {

using testing::Contents;

class ReplacementTest : public testing::TestPrefix {
protected:
    void SetUp() override
    {
        TestPrefix::SetUp();
        MakeFolder("Out");
    }

    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(OnC("Out")))
            names.insert(entry.path().filename().string());
        return names;
    }

    static bool WriteAndClose(int fd, const std::string& bytes)
    {
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return close(fd) == 0 && written;
    }

    static mode_t Mode(const std::string& path)
    {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // Permissions do not bind the superuser: as one, body runs in a child
    // process as "nobody", the prefix made theirs. A failed expectation
    // there fails the test.
    void AsUnprivilegedUser(const std::function<void()>& body)
    {
        if (geteuid() != 0) {
            body();
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        if (!nobody)
            GTEST_SKIP() << "no unprivileged user to run as";
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix_))
                lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid);
            const bool dropped = chown(prefix_.c_str(), nobody->pw_uid, nobody->pw_gid) == 0 &&
                                 setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                                 setuid(nobody->pw_uid) == 0;
            if (dropped)
                body();
            std::fflush(nullptr);
            _exit(!dropped ? 2 : HasFailure() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as user nobody, status " << status;
    }
};

// Until it is put in place the output is a hidden file of its own beside
// the final name; the earlier file keeps its bytes, and the new one its
// permissions.
TEST_F(ReplacementTest, WrittenBesideItsFinalNameUntilPutInPlace)
{
    MakeFile("Out/A.dxf", "earlier");
    ASSERT_EQ(chmod(OnC("Out/A.dxf").c_str(), 0640), 0);
    Replacement output;
    int fd = output.Open(OnC("Out/A.dxf"));
    ASSERT_GE(fd, 0);
    const std::string written = std::filesystem::path(output.WrittenPath()).filename().string();
    EXPECT_TRUE(written.starts_with(".A.dxf.") && written.ends_with(".new")) << written;
    EXPECT_EQ(std::filesystem::path(output.WrittenPath()).parent_path(), OnC("Out"));
    ASSERT_TRUE(WriteAndClose(fd, "discarded"));
    output.Discard();
    EXPECT_EQ(Contents(OnC("Out/A.dxf")), "earlier");
    EXPECT_EQ(Names(), std::set<std::string>{"A.dxf"});

    fd = output.Open(OnC("Out/A.dxf"));
    ASSERT_TRUE(WriteAndClose(fd, "new"));
    EXPECT_EQ(Contents(OnC("Out/A.dxf")), "earlier");
    ASSERT_TRUE(output.PutInPlace());
    EXPECT_EQ(Contents(OnC("Out/A.dxf")), "new");
    EXPECT_EQ(Mode(OnC("Out/A.dxf")), 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"A.dxf"});
}

// A read-only file is left as it is; a folder that cannot hold a new file
// has its writable file written in place (emptied when the output fails),
// and refuses a new one.
TEST_F(ReplacementTest, WhatMayBeWrittenAsAnUnprivilegedUser)
{
    MakeFile("Out/ReadOnly.txt", "kept");
    MakeFile("Locked/Writable.txt", "old");
    MakeFolder("Out/Folder.txt");
    ASSERT_EQ(chmod(OnC("Out/ReadOnly.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod(OnC("Locked").c_str(), 0555), 0);
    AsUnprivilegedUser([&] {
        for (const char* refused : {"Out/ReadOnly.txt", "Out/Folder.txt", "Locked/New.txt"}) {
            Replacement output;
            EXPECT_LT(output.Open(OnC(refused)), 0) << refused;
        }
        EXPECT_EQ(Contents(OnC("Out/ReadOnly.txt")), "kept");
        EXPECT_EQ(Mode(OnC("Out/ReadOnly.txt")), 0444u);
        EXPECT_EQ(Names(), (std::set<std::string>{"Folder.txt", "ReadOnly.txt"}));

        Replacement inPlace;
        const int fd = inPlace.Open(OnC("Locked/Writable.txt"));
        ASSERT_GE(fd, 0);
        EXPECT_EQ(inPlace.WrittenPath(), OnC("Locked/Writable.txt"));
        ASSERT_TRUE(WriteAndClose(fd, "new"));
        EXPECT_TRUE(inPlace.PutInPlace());
        EXPECT_EQ(Contents(OnC("Locked/Writable.txt")), "new");

        ASSERT_TRUE(WriteAndClose(inPlace.Open(OnC("Locked/Writable.txt")), "half"));
        inPlace.Discard();
        EXPECT_EQ(Contents(OnC("Locked/Writable.txt")), "");
    });
}

// Outputs put in place together stop at the first that cannot be: those
// after it keep their earlier files, and no written file is left.
TEST_F(ReplacementTest, ASetStopsAtTheFirstOutputThatCannotBePutInPlace)
{
    std::vector<Replacement> outputs(3);
    for (const char* name : {"a.shp", "b.shp", "c.shp"})
        MakeFile(std::string("Out/") + name, "earlier");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const int fd = outputs[i].Open(OnC(std::string("Out/") + "abc"[i] + ".shp"));
        ASSERT_TRUE(WriteAndClose(fd, "new"));
    }
    std::filesystem::remove(OnC("Out/b.shp"));
    MakeFile("Out/b.shp/inside");   // a folder now stands where b.shp goes
    EXPECT_FALSE(PutInPlace(outputs));
    EXPECT_EQ(Contents(OnC("Out/a.shp")), "new");
    EXPECT_EQ(Contents(OnC("Out/c.shp")), "earlier");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.shp", "b.shp", "c.shp"}));
}

}  // namespace
}  // namespace win
