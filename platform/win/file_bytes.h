// A file's bytes read and written whole, through the short reads and writes
// that a system call may make.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// Reads from the descriptor's place until `most` bytes or the end of the
// file, into bytes (resized to what was read); false on a read error.
bool ReadUpTo(int fd, std::string& bytes, std::size_t most);

// Writes the bytes at the start of the file, whatever its place; false on a
// write error.
bool WriteFromStart(int fd, std::string_view bytes);

}  // namespace win
