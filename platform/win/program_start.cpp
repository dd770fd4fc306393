/*
 * Ignoring SIGXFSZ turns an over-limit write into a failed write.
 */
#include "platform/win/program_start.h"

#include <csignal>

namespace win {

void StartProgram()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace win
