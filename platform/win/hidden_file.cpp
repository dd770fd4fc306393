/*
 * Creates a new file beside a given name in a held folder, under a hidden name of the form
 * ".NAME.PID-N.new", and recognizes such names later. The name is cut so that the whole fits the
 * folder's name limit. N counts up from 0 until a name is free. IsHiddenBeside checks that shape
 * and that the given name starts with the hidden name's NAME part.
 */
#include "platform/win/hidden_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace win {
namespace {

// Tries with other numbers when a name is taken (by a run that was killed,
// or by another output of this one).
constexpr int kNameAttempts = 100;

constexpr std::string_view kEnd = ".new";

// The name cut to at most `size` bytes, never inside a UTF-8 character.
std::string_view Cut(std::string_view name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    // UTF-8 continuation bytes have top bits 10, and stepping back from one ends the cut before
    // its character. For example, "a\xC3\xA9" cut to 2 finds 0xA9 at index 2 and gives "a".
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
        --size;
    return name.substr(0, size);
}

bool IsNumber(std::string_view digits)
{
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int CreateHiddenBeside(const FolderHandle& folder, std::string_view name, std::string& hidden)
{
    // fpathconf gives -1 when the limit is unknown; NAME_MAX then stands in.
    const long limit = fpathconf(folder.Fd(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::string pid = std::to_string(getpid());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string tail = "." + pid + "-" + std::to_string(attempt) + std::string(kEnd);
        // The 1 is the leading dot. With a limit of 255 and a tail of ".1234-0.new" (11 bytes),
        // 243 bytes remain for the name.
        const std::size_t room = nameMax > tail.size() + 1 ? nameMax - tail.size() - 1 : 0;
        hidden.assign(1, '.').append(Cut(name, room)).append(tail);
        int fd;
        // O_EXCL turns a taken name into EEXIST and the next number, and O_NOFOLLOW refuses a link
        // standing under the name.
        do
            fd = openat(folder.Fd(), hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        // Any other failure returns at once, with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool IsHiddenBeside(std::string_view hidden, std::string_view name)
{
    if (hidden.size() < 1 + kEnd.size() || !hidden.starts_with('.') || !hidden.ends_with(kEnd))
        return false;
    const std::string_view middle = hidden.substr(1, hidden.size() - 1 - kEnd.size());   // NAME.PID-N
    // The name itself may hold dots, so only the last dot starts PID-N.
    const std::size_t dot = middle.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view number = middle.substr(dot + 1);
    const std::size_t dash = number.find('-');
    // A prefix test rather than equality, because the hidden name may carry a cut form of the
    // name.
    return dash != std::string_view::npos && IsNumber(number.substr(0, dash)) &&
           IsNumber(number.substr(dash + 1)) && name.starts_with(middle.substr(0, dot));
}

}  // namespace win
