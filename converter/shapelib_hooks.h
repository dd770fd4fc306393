// File hooks for the layers that a shapefile set keeps open for update.
#pragma once

#include <shapefil.h>

namespace quarvex {

// shapelib's own file handling, made fit for appending feature after
// feature: a larger buffer, and no seek to where the file already stands.
// File names are matched without regard to case, as the platform does.
SAHooks* AppendingHooks();

// How many files opened through these hooks have been closed after a read
// or write error, or failed to close (their last buffered writes are made
// then). shapelib does not report these.
unsigned long FailedFiles();

}  // namespace quarvex
