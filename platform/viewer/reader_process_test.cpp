#include "platform/viewer/reader_process.h"

#include "platform/viewer/test_drawings.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>

namespace viewer {
namespace {

// A reader that never ends is killed and collected when its owner goes,
// without holding the owner.
TEST(ReaderProcess, AReaderThatDoesNotEndIsKilledAndCollectedWhenItsOwnerGoes)
{
    const test::TempFile reader("slow-reader", "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions(reader.Path(), std::filesystem::perms::owner_all);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    auto process = ReaderProcess::Start(reader.Path(), input, {std::chrono::seconds{5}, 0});
    close(input);
    ASSERT_TRUE(process);
    EXPECT_FALSE(process->Reaped());
    const auto start = std::chrono::steady_clock::now();
    process.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds{500});
    siginfo_t info{};
    EXPECT_TRUE(waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD);
}

}  // namespace
}  // namespace viewer
