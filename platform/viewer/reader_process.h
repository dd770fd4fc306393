// One run of a helper program that reads a file for the host: the one place
// that starts it, bounds it, kills it and reaps it. It reads the file from its
// standard input and writes to a pipe; it dies with the thread that started
// it, has limits of CPU time and address space of its own, and is killed and
// reaped when its owner goes, whatever it is doing.
#pragma once

#include "platform/win/child_process.h"

#include <memory>
#include <string>

namespace viewer {

class ReaderProcess {
public:
    using Limits = win::ChildLimits;

    // Runs program with the descriptor as its standard input; null when it
    // cannot be started.
    static std::unique_ptr<ReaderProcess> Start(const std::string& program, int input, const Limits& limits);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    // Its standard output, non-blocking.
    int Output() const { return out_; }
    // Readable once it has ended.
    int EndSignal() const { return child_.pidfd; }

    void Kill();
    // Reaps it if it has ended; true once it has, however.
    bool Reaped();
    // Whether its status says it failed; false while it runs, and when its
    // status was lost (the host ignoring SIGCHLD): what it sent tells then.
    bool Failed() const { return end_ == win::ChildEnd::Failed; }

private:
    ReaderProcess(win::Child child, int out) : child_(child), out_(out) {}

    win::Child child_;
    int out_;
    win::ChildEnd end_ = win::ChildEnd::Running;
};

}  // namespace viewer
