#include "platform/win/replacement.h"

#include "platform/win/host_path.h"
#include "platform/win/rename_note.h"
#include "platform/win/test_prefix.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace win {
namespace {

using testing::Contents;

const SetNames kNames{{"a.shp", "b.shp", "c.shp"}, {"a.cpg"}};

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

// What is refused, and why, for every user, the superuser too: a file
// without write permission is read-only, as the platform's attribute.
TEST_F(ReplacementTest, ReadOnlyIsTheFilesModeAndAnythingButAFileIsRefused)
{
    MakeFile("Out/ReadOnly.txt", "kept");
    ASSERT_EQ(chmod(OnC("Out/ReadOnly.txt").c_str(), 0444), 0);
    MakeFolder("Out/Folder.txt");
    const std::pair<const char*, Replacement::Refusal> cases[] = {
        {"Out/ReadOnly.txt", Replacement::Refusal::ReadOnly},
        {"Out/Folder.txt", Replacement::Refusal::Other},
        {"Missing/New.txt", Replacement::Refusal::Other},
    };
    for (const auto& [path, refusal] : cases) {
        Replacement output;
        EXPECT_LT(output.Open(OnC(path), Replacement::InPlace::KeepingEarlier), 0) << path;
        EXPECT_EQ(output.Refused(), refusal) << path;
    }
    EXPECT_EQ(Contents(OnC("Out/ReadOnly.txt")), "kept");
    EXPECT_EQ(Mode(OnC("Out/ReadOnly.txt")), 0444u);
    EXPECT_EQ(Names(), (std::set<std::string>{"Folder.txt", "ReadOnly.txt"}));
}

// A folder that cannot hold a new file: a new output, and any output that may
// not be written in place, is refused; a small file is written in place, and
// gets its earlier bytes back when the output fails, unless even that fails
// (a file-size limit below its earlier size): then that is told.
TEST_F(ReplacementTest, InAFolderThatCannotHoldANewFileOnlyASmallFileIsWrittenInPlace)
{
    MakeFile("Locked/Writable.txt", "earlier bytes");
    ASSERT_EQ(chmod(OnC("Locked").c_str(), 0555), 0);
    AsUnprivilegedUser([&] {
        for (const auto& [path, inPlace] : {std::pair{"Locked/New.txt", Replacement::InPlace::KeepingEarlier},
                                            std::pair{"Locked/Writable.txt", Replacement::InPlace::Never}}) {
            Replacement output;
            EXPECT_LT(output.Open(OnC(path), inPlace), 0) << path;
            EXPECT_EQ(output.Refused(), Replacement::Refusal::FolderClosed) << path;
        }
        const std::string path = OnC("Locked/Writable.txt");
        Replacement inPlace;
        ASSERT_TRUE(WriteAndClose(inPlace.Open(path, Replacement::InPlace::KeepingEarlier), "new"));
        EXPECT_EQ(inPlace.WrittenPath(), path);
        EXPECT_TRUE(inPlace.PutInPlace());
        EXPECT_EQ(Contents(path), "new");

        ASSERT_TRUE(WriteAndClose(inPlace.Open(path, Replacement::InPlace::KeepingEarlier), "longer, half-written"));
        inPlace.Discard();
        EXPECT_FALSE(inPlace.EarlierLost());
        EXPECT_EQ(Contents(path), "new");

        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{2, RLIM_INFINITY};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int fd = inPlace.Open(path, Replacement::InPlace::KeepingEarlier);
        EXPECT_FALSE(WriteAndClose(fd, "abc"));
        inPlace.Discard();
        EXPECT_TRUE(inPlace.EarlierLost());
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
    EXPECT_FALSE(PutInPlace(outputs, {}, kNames));
    EXPECT_EQ(Contents(OnC("Out/a.shp")), "new");
    EXPECT_EQ(Contents(OnC("Out/c.shp")), "earlier");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.shp", "b.shp", "c.shp"}));
}

// A hidden name fits the file system's limit whatever the output's name: a
// long name is cut (never inside a character), and stays hidden and ".new".
TEST_F(ReplacementTest, ALongNameGetsAHiddenNameThatFits)
{
    std::string euros;   // 83 times U+20AC, three bytes each
    for (int i = 0; i < 83; ++i)
        euros += "\xE2\x82\xAC";
    for (const std::string& name : {std::string(240, 'a') + ".dxf", euros + ".dxf"}) {
        Replacement output;
        const int fd = output.Open(OnC("Out/" + name));
        ASSERT_GE(fd, 0) << name.size();
        const std::string written(NameOf(output.WrittenPath()));
        const std::string kept = written.substr(1, written.rfind('.', written.size() - 5) - 1);
        EXPECT_LE(written.size(), 255u);
        EXPECT_TRUE(written.starts_with(".") && written.ends_with(".new")) << written;
        EXPECT_TRUE(name.starts_with(kept)) << written;
        EXPECT_EQ(kept.size() % (name == euros + ".dxf" ? 3 : 1), 0u) << written;
        ASSERT_TRUE(WriteAndClose(fd, "x"));
        ASSERT_TRUE(output.PutInPlace());
        EXPECT_EQ(Contents(OnC("Out/" + name)), "x");
    }
    EXPECT_EQ(Names().size(), 2u);
}

// A link is written through: the file it names is replaced, or made when it
// is not there yet, as a plain write would; links that go round are refused.
TEST_F(ReplacementTest, ALinkIsWrittenThroughAlsoToAFileNotMadeYet)
{
    MakeFolder("Elsewhere");
    std::filesystem::create_symlink("../Elsewhere/Made.txt", OnC("Out/Dangling.txt"));
    std::filesystem::create_symlink("Dangling.txt", OnC("Out/Chained.txt"));
    std::filesystem::create_symlink("Round.txt", OnC("Out/Round.txt"));
    for (const char* link : {"Out/Dangling.txt", "Out/Chained.txt"}) {
        Replacement output;
        ASSERT_TRUE(WriteAndClose(output.Open(OnC(link)), link));
        ASSERT_TRUE(output.PutInPlace());
        EXPECT_EQ(Contents(OnC("Elsewhere/Made.txt")), link);
    }
    Replacement round;
    EXPECT_LT(round.Open(OnC("Out/Round.txt")), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(OnC("Out/Dangling.txt")));
    EXPECT_EQ(Names(), (std::set<std::string>{"Chained.txt", "Dangling.txt", "Round.txt"}));
}

// A set's renames are noted before they are made: the note that a program
// killed among them leaves is finished at the next start, or before the
// next set of that folder is put in place, so that the set is wholly the
// killed program's; a rename through a link is made beside the file the link
// leads to.
TEST_F(ReplacementTest, ANotedSetThatAKillInterruptedIsFinished)
{
    const std::string folder = OnC("Out");
    for (const char* name : {"a.shp", "B.SHP", "a.cpg", "keep.txt"})
        MakeFile(std::string("Out/") + name, "earlier");
    MakeFolder("Elsewhere");
    std::filesystem::create_symlink("../Elsewhere/linked.shp", OnC("Out/c.shp"));
    const NotedRename renames[] = {{".a.shp.1-0.new", "a.shp"},
                                   {".B.SHP.1-0.new", "B.SHP"},   // a set's name, as the platform matches names
                                   {".linked.shp.1-0.new", "c.shp"}};
    const std::string removals[] = {"a.cpg"};
    for (bool atStart : {true, false}) {
        MakeFile("Out/.a.shp.1-0.new", "killed run");
        MakeFile("Out/.B.SHP.1-0.new", "killed run");
        MakeFile("Elsewhere/.linked.shp.1-0.new", "killed run");
        ASSERT_TRUE(WriteRenameNote(OpenFolder(folder, LastLink::NotFollowed), renames, removals));
        ASSERT_EQ(rename(OnC("Out/.a.shp.1-0.new").c_str(), OnC("Out/a.shp").c_str()), 0);   // then the kill
        if (atStart) {
            EXPECT_TRUE(CompleteInterruptedRenames(folder, kNames));
        } else {
            std::vector<Replacement> next(1);
            ASSERT_TRUE(WriteAndClose(next[0].Open(OnC("Out/a.shp")), "next"));
            ASSERT_TRUE(PutInPlace(next, {}, kNames));
        }
        EXPECT_EQ(Contents(OnC("Out/a.shp")), atStart ? "killed run" : "next");
        EXPECT_EQ(Contents(OnC("Out/B.SHP")), "killed run");
        EXPECT_EQ(Contents(OnC("Elsewhere/linked.shp")), "killed run");
        EXPECT_EQ(Names(), (std::set<std::string>{"B.SHP", "a.shp", "c.shp", "keep.txt"}));
        EXPECT_TRUE(TakeUnfinishedNotes().empty());
    }
}

// A note is outside input: one that is no regular file of the user running,
// or that names anything but the set's own files by their bare names, is not
// acted on, as the superuser too; it is told, with why, and a new set of the
// folder still goes in place, its own note superseding it. Nothing but the
// set's files changes either way.
TEST_F(ReplacementTest, APlantedNoteChangesNothingButTheSetAndIsTold)
{
    const passwd* nobody = getpwnam("nobody");
    MakeFolder("Shared");
    ASSERT_EQ(chmod(OnC("Shared").c_str(), 01777), 0);
    const std::string victim = OnC("Shared/victim");
    const std::string planted = OnC("Shared/.victim.1-0.new");
    const std::string note = OnC("Out/.renames.note");
    const auto bytes = [](std::initializer_list<std::string_view> names) {
        std::string joined;
        for (std::string_view name : names)
            joined.append(name).push_back('\0');
        return joined;
    };
    struct Planted {
        const char* what;
        std::string note;   // its bytes; "" for something else at its name
        std::string why;
    };
    const Planted cases[] = {
        {"absolute names", "R" + bytes({planted, victim}), "voce estranea al set: " + planted + " -> " + victim},
        {"'..'", "R" + bytes({".a.shp.1-0.new", "../Shared/victim"}), "voce estranea al set"},
        {"a removal of '..'", "D" + bytes({".."}), "voce estranea al set: .."},
        {"a removal of another file", "D" + bytes({"readme.txt"}), "voce estranea al set: readme.txt"},
        {"a removal through a folder", "D" + bytes({"../Shared/victim"}), "voce estranea al set"},
        {"no entry of ours", "X" + bytes({"a.shp"}), "non leggibile"},
        {"another user's note", "R" + bytes({".a.shp.1-0.new", "a.shp"}), "di un altro utente"},
        {"a folder", "", "non è un file"},
        {"a FIFO", "", "non è un file"},
        {"a link", "", "non è un file"},
    };
    for (const Planted& planting : cases) {
        SCOPED_TRACE(planting.what);
        for (const char* name : {"Out/a.shp", "Out/readme.txt", "Out/.a.shp.1-0.new", "Shared/victim"})
            MakeFile(name, name);
        MakeFile("Shared/.victim.1-0.new", "planted");
        const std::string what = planting.what;
        if (what == "a folder") {
            MakeFile("Out/.renames.note/inside");
        } else if (what == "a FIFO") {
            ASSERT_EQ(mkfifo(note.c_str(), 0600), 0);
        } else if (what == "a link") {
            MakeFile("Shared/note", "R" + bytes({".a.shp.1-0.new", "a.shp"}));
            std::filesystem::create_symlink(OnC("Shared/note"), note);
        } else {
            MakeFile("Out/.renames.note", planting.note);
        }
        if (what == "another user's note") {
            if (!nobody || geteuid() != 0)
                continue;
            ASSERT_EQ(chown(note.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            ASSERT_EQ(chown(planted.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        const auto unchanged = [&](bool withNote) {
            EXPECT_EQ(Contents(OnC("Out/readme.txt")), "Out/readme.txt");
            EXPECT_EQ(Contents(OnC("Out/.a.shp.1-0.new")), "Out/.a.shp.1-0.new");
            EXPECT_EQ(Contents(victim), "Shared/victim");
            EXPECT_EQ(Contents(planted), "planted");
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(note)), withNote);
            const std::vector<UnfinishedNote> told = TakeUnfinishedNotes();
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].path, note);
            EXPECT_EQ(told[0].why.find("nota delle rinomine non eseguita: " + planting.why), 0u) << told[0].why;
        };
        EXPECT_FALSE(CompleteInterruptedRenames(OnC("Out"), kNames));
        EXPECT_EQ(Contents(OnC("Out/a.shp")), "Out/a.shp");
        unchanged(true);

        std::vector<Replacement> next(1);
        ASSERT_TRUE(WriteAndClose(next[0].Open(OnC("Out/a.shp")), "next"));
        EXPECT_TRUE(PutInPlace(next, {}, kNames));
        EXPECT_EQ(Contents(OnC("Out/a.shp")), "next");
        unchanged(what == "a folder");
        EXPECT_EQ(Names(), (what == "a folder" ? std::set<std::string>{".a.shp.1-0.new", ".renames.note", "a.shp", "readme.txt"}
                                               : std::set<std::string>{".a.shp.1-0.new", "a.shp", "readme.txt"}));
        std::filesystem::remove_all(note);
    }
}

// A folder under the Shape folder that is a link is not entered: a note
// there, of the user running, is not finished.
TEST_F(ReplacementTest, ANoteInAFolderReachedThroughALinkIsNotFinished)
{
    MakeFile("Outside/a.shp", "earlier");
    MakeFile("Outside/.a.shp.1-0.new", "elsewhere");
    ASSERT_TRUE(WriteRenameNote(OpenFolder(OnC("Outside"), LastLink::Followed),
                                std::vector<NotedRename>{{".a.shp.1-0.new", "a.shp"}}, {}));
    std::filesystem::create_symlink(OnC("Outside"), OnC("Out/Linked"));
    EXPECT_TRUE(CompleteInterruptedRenames(OnC("Out/Linked"), kNames));
    EXPECT_EQ(Contents(OnC("Outside/a.shp")), "earlier");
    EXPECT_TRUE(std::filesystem::exists(OnC("Outside/.renames.note")));
}

// In a sticky folder that every user may write, a link is followed only when
// it belongs to the user running or to the folder's owner, as the kernel
// protects such folders: the superuser does not write through a link that
// another user planted there.
TEST_F(ReplacementTest, ALinkInAStickySharedFolderIsFollowedOnlyAsTheKernelWould)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs the superuser and an unprivileged user";
    MakeFolder("Shared");
    MakeFile("Elsewhere/target.txt", "root's");
    ASSERT_EQ(chmod(OnC("Shared").c_str(), 01777), 0);
    for (const char* name : {"Shared/planted.txt", "Shared/own.txt"})
        std::filesystem::create_symlink(OnC("Elsewhere/target.txt"), OnC(name));
    ASSERT_EQ(lchown(OnC("Shared/planted.txt").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    Replacement output;
    EXPECT_LT(output.Open(OnC("Shared/planted.txt")), 0);
    EXPECT_EQ(output.Refused(), Replacement::Refusal::Other);
    ASSERT_TRUE(WriteAndClose(output.Open(OnC("Shared/own.txt")), "own"));
    ASSERT_TRUE(output.PutInPlace());
    EXPECT_EQ(Contents(OnC("Elsewhere/target.txt")), "own");
    ASSERT_EQ(chown(OnC("Shared").c_str(), nobody->pw_uid, nobody->pw_gid), 0);   // now the folder owner's link
    ASSERT_TRUE(WriteAndClose(output.Open(OnC("Shared/planted.txt")), "through the owner's"));
    ASSERT_TRUE(output.PutInPlace());
    EXPECT_EQ(Contents(OnC("Elsewhere/target.txt")), "through the owner's");
}

// Read-only is looked at as a file is put in place: a file that lost its
// write permission while its output was written is left as it is, and so
// is every file of a set that holds one; a file written in place gets its
// earlier bytes back.
TEST_F(ReplacementTest, AFileMadeReadOnlyWhileItsOutputIsWrittenIsLeft)
{
    for (const char* name : {"a.shp", "b.shp", "c.shp"})
        MakeFile(std::string("Out/") + name, "earlier");
    Replacement single;
    ASSERT_TRUE(WriteAndClose(single.Open(OnC("Out/a.shp")), "new"));
    ASSERT_EQ(chmod(OnC("Out/a.shp").c_str(), 0444), 0);
    EXPECT_FALSE(single.PutInPlace());
    EXPECT_EQ(single.Refused(), Replacement::Refusal::ReadOnly);
    ASSERT_EQ(chmod(OnC("Out/a.shp").c_str(), 0644), 0);

    std::vector<Replacement> set(3);
    for (std::size_t i = 0; i < set.size(); ++i)
        ASSERT_TRUE(WriteAndClose(set[i].Open(OnC(std::string("Out/") + "abc"[i] + ".shp")), "new"));
    ASSERT_EQ(chmod(OnC("Out/c.shp").c_str(), 0444), 0);
    EXPECT_FALSE(PutInPlace(set, {}, kNames));
    EXPECT_EQ(set[2].Refused(), Replacement::Refusal::ReadOnly);
    for (const char* name : {"a.shp", "b.shp", "c.shp"})
        EXPECT_EQ(Contents(OnC(std::string("Out/") + name)), "earlier") << name;
    EXPECT_EQ(Names(), (std::set<std::string>{"a.shp", "b.shp", "c.shp"}));

    MakeFile("Locked/Small.txt", "earlier bytes");
    ASSERT_EQ(chmod(OnC("Locked").c_str(), 0555), 0);
    AsUnprivilegedUser([&] {
        const std::string path = OnC("Locked/Small.txt");
        Replacement inPlace;
        ASSERT_TRUE(WriteAndClose(inPlace.Open(path, Replacement::InPlace::KeepingEarlier), "new"));
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        EXPECT_FALSE(inPlace.PutInPlace());
        EXPECT_EQ(inPlace.Refused(), Replacement::Refusal::ReadOnly);
        EXPECT_FALSE(inPlace.EarlierLost());
        EXPECT_EQ(Contents(path), "earlier bytes");
    });
}
}  // namespace
}  // namespace win
