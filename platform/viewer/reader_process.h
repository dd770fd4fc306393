// One run of a helper program that reads a file for the host: the one place
// that starts it, bounds it, kills it and reaps it. It reads the file from its
// standard input and writes to a pipe; it dies with the thread that started
// it, has limits of CPU time and address space of its own, and is killed and
// reaped when its owner goes, whatever it is doing.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace viewer {

class ReaderProcess {
public:
    struct Limits {
        std::chrono::seconds cpu;
        std::uint64_t addressSpace;   // bytes; 0 sets none
    };

    // Runs program with the descriptor as its standard input; null when it
    // cannot be started.
    static std::unique_ptr<ReaderProcess> Start(const std::string& program, int input, const Limits& limits);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Its standard output, non-blocking.
    int Output() const { return out_; }
    // Readable once it has ended.
    int EndSignal() const { return pidfd_; }

    void Kill();
    // Reaps it if it has ended; true once it has, however.
    bool Reaped();
    // Whether it ended by itself with exit code 0: false while it runs, and
    // when its status was lost (the host ignoring SIGCHLD).
    bool EndedWell() const { return endedWell_; }

private:
    ReaderProcess(pid_t pid, int pidfd, int out) : pid_(pid), pidfd_(pidfd), out_(out) {}

    pid_t pid_;
    int pidfd_;
    int out_;
    bool reaped_ = false;
    bool endedWell_ = false;
};

}  // namespace viewer
