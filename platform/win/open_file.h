// Opening a file named by outside input without being stalled or misled by
// what stands under its name.
#pragma once

#include <sys/types.h>

#include <string>

namespace win {

// A descriptor on the file at the host path, opened with the open flags
// given (O_CREAT makes it 0666 less the umask). The open does not block, so
// that a pipe or device under the name cannot hang it, and only a regular
// file is taken, as the platform takes files; a character device also for
// writing. A read-only file is not opened for writing. -1 with errno set when
// it fails: EISDIR for a folder, EACCES for a read-only file, EINVAL for
// anything else refused.
int OpenFile(const std::string& hostPath, int flags);

// Read-only is a file's mode, without any write permission, for every user:
// the platform's read-only attribute binds its administrators too.
bool IsReadOnly(mode_t mode);

}  // namespace win
