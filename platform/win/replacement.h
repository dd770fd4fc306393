// Outputs put in place whole: the one way every program writes a file for the user.
#pragma once

#include <span>
#include <string>

namespace win {

// One output file, written whole or not at all. It is written under a
// temporary name beside its final one (hidden, ending ".new", shortened where
// the name would not fit the file system, so that no program lists it as an
// output) and renamed over the final name only once complete: until then,
// and whenever something fails, the earlier file stays byte for byte, and a
// killed program leaves at most the temporary file. The new file keeps the
// earlier one's permissions (and its owner, where that may be kept); through
// a link it replaces the file the link names, also one not made yet.
class Replacement {
public:
    // Where the folder cannot hold a new file but the final one may be
    // written: Never refuses the output; KeepingEarlier (for small files)
    // writes that file in place, its earlier bytes kept to be written back
    // when the output fails.
    enum class InPlace { Never, KeepingEarlier };

    // Why Open refused an output.
    enum class Refusal {
        None,
        ReadOnly,       // a file without write permission, for root too, as the platform's attribute
        FolderClosed,   // the folder may not hold a new file
        Other,          // no regular file, no folder, a full disk, ...
    };

    Replacement() = default;
    ~Replacement() { Discard(); }
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Opens the output at a host path for writing and returns its descriptor,
    // which the caller closes before PutInPlace; -1 when the output cannot be
    // written there (see Refused), the file there left as it is.
    int Open(const std::string& hostPath, InPlace inPlace = InPlace::Never);
    Refusal Refused() const { return refusal_; }

    bool IsOpen() const { return !written_.empty(); }
    const std::string& Target() const { return target_; }        // the final name, links followed
    const std::string& WrittenPath() const { return written_; }  // where the bytes go

    // Renames the written file over the final name; false, and the written
    // file removed, when that fails.
    bool PutInPlace();
    // Removes the written file; a file written in place gets its earlier
    // bytes back.
    void Discard();
    // Whether a file written in place failed and could not get all its
    // earlier bytes back: then it is neither the earlier file nor the new one.
    bool EarlierLost() const { return earlierLost_; }

private:
    int OpenInPlace(const std::string& target, long long earlierSize);
    void EndInPlace(bool keep);
    void Clear();

    std::string target_;
    std::string written_;
    int inPlace_ = -1;     // written in place: a descriptor of its own, sharing the caller's offset
    std::string earlier_;  // and the bytes it held
    Refusal refusal_ = Refusal::None;
    bool earlierLost_ = false;
};

// Puts the outputs written for one set of files in the folder in place as
// one. Their renames are first noted in the folder (a hidden note, itself
// put in place whole), so that a program killed among them leaves what
// CompleteInterruptedRenames needs to finish them; the note goes once the
// last rename and the removals (files of the set that the new one has not)
// are made. Another program putting outputs of that folder in place
// meanwhile waits. False when one could not be put in place: those after it
// are discarded.
bool PutInPlace(const std::string& folder, std::span<Replacement> outputs, std::span<const std::string> removals = {});

// Finishes what a noted set's program killed among its renames left undone
// in the folder, so that the set is wholly that program's; false when that
// fails, the note then kept.
bool CompleteInterruptedRenames(const std::string& folder);

}  // namespace win
