/*
 * Loops over read and pwrite until the whole count has moved, and retries a call that a signal
 * interrupted (EINTR).
 */
#include "platform/win/file_bytes.h"

#include <unistd.h>

#include <cerrno>

namespace win {

bool ReadUpTo(int fd, std::string& bytes, std::size_t most)
{
    bytes.resize(most);
    std::size_t done = 0;
    bool failed = false;
    while (done < most && !failed) {
        const ssize_t n = read(fd, bytes.data() + done, most - done);
        // Zero means end of file; the bytes read so far are kept.
        if (n == 0)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else
            failed = errno != EINTR;
    }
    bytes.resize(done);
    return !failed;
}

bool WriteFromStart(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Writing at offset done leaves the descriptor's place alone, so the bytes land from
        // offset 0 wherever that place is.
        const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace win
