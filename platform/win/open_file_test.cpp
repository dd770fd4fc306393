#include "platform/win/open_file.h"

#include "platform/win/test_prefix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace {

class OpenFileTest : public testing::TestPrefix {};

// Only what the platform would take as a file opens, and a read-only file
// only for reading; a pipe with no writer is refused at once rather than
// waited on.
TEST_F(OpenFileTest, TakesRegularFilesAndTellsWhatElseStandsUnderTheName)
{
    MakeFile("a.txt", "x");
    MakeFile("read-only.txt", "kept");
    ASSERT_EQ(chmod(OnC("read-only.txt").c_str(), 0444), 0);
    MakeFolder("folder");
    ASSERT_EQ(mkfifo(OnC("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        int flags;
        int error;   // 0: opens
    } cases[] = {
        {OnC("a.txt"), O_RDONLY, 0},
        {OnC("a.txt"), O_WRONLY | O_APPEND, 0},
        {OnC("new.txt"), O_WRONLY | O_CREAT, 0},
        {OnC("missing.txt"), O_RDONLY, ENOENT},
        {OnC("read-only.txt"), O_RDONLY, 0},
        {OnC("read-only.txt"), O_WRONLY | O_APPEND, EACCES},   // for root too
        {OnC("read-only.txt"), O_WRONLY | O_TRUNC, EACCES},
        {OnC("folder"), O_RDONLY, EISDIR},
        {OnC("pipe"), O_RDONLY, EINVAL},
        {"/dev/null", O_RDONLY, EINVAL},
        {"/dev/null", O_WRONLY, 0},
    };
    for (const auto& [path, flags, error] : cases) {
        errno = 0;
        const int fd = OpenFile(path, flags);
        EXPECT_EQ(fd >= 0 ? 0 : errno, error) << path << " " << flags;
        if (fd >= 0) {
            EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << path;
            close(fd);
        }
    }
    EXPECT_EQ(testing::Contents(OnC("read-only.txt")), "kept");
}

}  // namespace
}  // namespace win
