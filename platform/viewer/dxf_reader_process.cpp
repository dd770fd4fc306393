#include "platform/viewer/dxf_reader_process.h"

#include "platform/viewer/stream/drawing_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

extern char** environ;

namespace viewer {
namespace {

constexpr char kReaderName[] = "parcelio-dxf-reader";

// Beside the program, as the programs are laid out together; else in the
// build's folder of programs, for the test programs built elsewhere.
std::string ReaderPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / kReaderName;
        if (access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
    return std::string(PARCELIO_DXF_READER_DIR) + "/" + kReaderName;
}

// The reader program, its standard output a pipe to read; stopped and waited
// for when it goes.
class Reader {
public:
    bool Start(const std::string& hostPath);
    ~Reader();
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Takes what it sends until its end, the limits or a fault.
    ReadEnd Pump(StreamReader& stream, const Drawing& drawing, const ReadLimits& limits);
    // Whether it ended by itself, with success.
    bool EndedWell();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    bool waited_ = false;
};

bool Reader::Start(const std::string& hostPath)
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    std::string program = ReaderPath(), file = hostPath;
    char* argv[] = {program.data(), file.data(), nullptr};
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    out_ = pipe[0];
    if (failed)
        pid_ = -1;
    return !failed;
}

ReadEnd Reader::Pump(StreamReader& stream, const Drawing& drawing, const ReadLimits& limits)
{
    char buffer[1 << 16];
    while (true) {
        // Past its end record, only the end of the pipe is awaited.
        const bool ended = stream.End().has_value();
        if (!ended && limits.Reached(drawing))
            return ReadEnd::TooLarge;
        pollfd ready{out_, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(limits.TimeLeft().count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return ended ? ReadEnd::Cut : ReadEnd::TooLarge;
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // The end of the pipe: the reader has ended, with its end record or not.
        if (n <= 0)
            return stream.End().value_or(ReadEnd::Cut);
        if (!stream.Feed({buffer, static_cast<std::size_t>(n)}))
            return ReadEnd::Cut;
    }
}

bool Reader::EndedWell()
{
    while (!waited_ && waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

Reader::~Reader()
{
    if (out_ >= 0)
        close(out_);
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        EndedWell();
    }
}

}  // namespace

std::optional<ReadEnd> ReadDxfInReader(const std::string& hostPath, Drawing& drawing, const ReadLimits& limits)
{
    Reader reader;
    if (!reader.Start(hostPath))
        return std::nullopt;
    StreamReader stream(drawing);
    ReadEnd end = reader.Pump(stream, drawing, limits);
    // The reader's end record comes before its end; it must then end well.
    if (end == ReadEnd::Whole && !reader.EndedWell())
        end = ReadEnd::Cut;
    drawing.DropUncounted();
    return end;
}

}  // namespace viewer
