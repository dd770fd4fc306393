// Outputs put in place whole: the one way every program writes a file for the user.
#pragma once

#include <span>
#include <string>

namespace win {

// One output file, written whole or not at all. It is written under a
// temporary name beside its final one (hidden, ending ".new", so that no
// program lists it as an output) and renamed over the final name only once
// complete: until then, and whenever something fails, the earlier file
// stays byte for byte, and a killed program leaves at most the temporary
// file. The new file keeps the earlier one's permissions (and its owner,
// where that may be kept); through a link it replaces the file the link
// names. Where the folder cannot hold a new file but the final one may be
// written, that file is written in place, as a plain write would; it is
// left empty when the output then fails.
class Replacement {
public:
    Replacement() = default;
    ~Replacement() { Discard(); }
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Opens the output at a host path for writing and returns its descriptor,
    // which the caller closes before PutInPlace; -1 when the output cannot be
    // written there: anything but a regular file that may be written is
    // refused, and is left as it is.
    int Open(const std::string& hostPath);

    bool IsOpen() const { return !written_.empty(); }
    const std::string& Target() const { return target_; }        // the final name, a link followed
    const std::string& WrittenPath() const { return written_; }  // where the bytes go

    // Renames the written file over the final name; false, and the written
    // file removed, when that fails.
    bool PutInPlace();
    // Removes the written file; the final file itself, written in place, is
    // emptied.
    void Discard();

private:
    std::string target_;
    std::string written_;
};

// Puts the outputs of one folder in place, one after the other. Another
// program putting outputs of that folder in place meanwhile waits, so that
// a set of files is wholly one run's. False when one could not be put in
// place: the ones after it are discarded.
bool PutInPlace(std::span<Replacement> outputs);

}  // namespace win
