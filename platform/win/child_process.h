// Starting child programs, and collecting them when they end: the one place
// that does, for every child of every program, with one set-up. The child
// starts with no blocked signal and every signal at its default, whatever the
// caller has set (a blocked SIGXCPU would take a CPU limit's teeth out, an
// ignored SIGPIPE or SIGCHLD would change how the child runs); the descriptors
// handed to it sit at 0, 1, 2... whatever the caller had open there, and
// nothing else of the caller's stays open in it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win {

struct ChildLimits {
    std::chrono::seconds cpu;      // past it SIGXCPU, a second later SIGKILL
    std::uint64_t addressSpace;    // bytes; 0 sets none
};

struct ChildSetup {
    std::string program;             // a path, or a name looked for on the PATH
    std::vector<std::string> args;   // its command line, argv[0] included
    // The caller's descriptors that become the child's 0, 1, 2...; one that
    // is not open (-1 included) gives /dev/null there.
    std::vector<int> descriptors{0, 1, 2};
    // Killed when the thread that started it ends (the program included);
    // a child whose starter is gone before it runs ends at once.
    bool diesWithParent = false;
    // With them it also writes no core file.
    std::optional<ChildLimits> limits;
};

struct Child {
    pid_t pid = -1;
    int pidfd = -1;   // readable once it has ended; close-on-exec
};

// 0, or the errno of a start that failed (no such program, not one that can
// be run, out of processes).
int StartChild(const ChildSetup& setup, Child& child);

enum class ChildEnd {
    Running,
    Succeeded,   // exit code 0
    Failed,      // another code, or a signal
    Unknown,     // ended, its status lost: the caller ignores SIGCHLD
};

// Collects the child if it has ended, without waiting.
ChildEnd ReapChild(const Child& child);

// Leaves the child to a reaper of its own, which collects it whenever it
// ends, so that it is never left as a zombie; the reaper closes its pidfd.
void ReapLater(Child child);

}  // namespace win
