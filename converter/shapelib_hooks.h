// File hooks for the layers that a shapefile set keeps open for update, and
// the staging that puts a whole set in place at once.
#pragma once

#include <shapefil.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/replacement.h"

namespace quarvex {

// shapelib's own file handling, made fit for appending feature after
// feature: a larger buffer, and no seek to where the file already stands.
// File names are matched without regard to case, as the platform does.
SAHooks* AppendingHooks();

// How many files opened through these hooks have been closed after a read
// or write error, or failed to close (their last buffered writes are made
// then). shapelib does not report these.
unsigned long FailedFiles();

// What shapelib said since the last call (the first few of its messages,
// each once, joined by "; "): the run tells it with its reasons, so the
// library writes nothing on standard error.
std::string TakeLibraryMessages();

// The bytes of a file opened through these hooks from `from` to its end:
// what writes at `from` would overwrite. False when it cannot be read.
bool TailOf(SAFile file, SAOffset from, std::string& tail);

// Ends the file at `from` with `tail` again, as TailOf found it, and leaves
// it positioned at `from`. False when that fails.
bool PutTailBack(SAFile file, SAOffset from, std::string_view tail);

// The files of one output that shapelib writes, a shapefile set, put in
// place together. While a Creating scope is open, every file the hooks
// create is a win::Replacement of this output: written under a temporary
// name beside its own, reached by every later open of its name, and renamed
// into place only by PutInPlace; a removal that shapelib asks for meanwhile
// waits for PutInPlace too.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles() { Discard(); }
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    class Creating {
    public:
        explicit Creating(StagedFiles& files);
        ~Creating();
        Creating(const Creating&) = delete;
        Creating& operator=(const Creating&) = delete;
    };

    // Renames every file into place with the removals that waited, as one
    // (see win::PutInPlace), a note found there finished as one of a set of
    // those names; false when a file could not be put in place. A file found
    // read-only then is told by Refused and RefusedFile.
    bool PutInPlace(const win::SetNames& names);
    // Removes the written files: the earlier ones stay as they were.
    void Discard();

    // The hooks' side: a new file under this output, as a stream open for
    // `access`; and a removal for later. Paths are host paths.
    std::FILE* Create(const std::string& path, const char* access);
    // Why the last file that Create could not make, or PutInPlace could not
    // put in place, was refused, and that file (for PutInPlace).
    win::Replacement::Refusal Refused() const { return refused_; }
    const std::string& RefusedFile() const { return refusedFile_; }
    void RemoveLater(std::string path) { removals_.push_back(std::move(path)); }

private:
    void Forget();

    std::vector<std::pair<std::string, win::Replacement>> files_;   // by the path the hooks are given
    std::vector<std::string> removals_;
    win::Replacement::Refusal refused_ = win::Replacement::Refusal::None;
    std::string refusedFile_;
};

}  // namespace quarvex
