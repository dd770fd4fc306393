// Outputs put in place whole: the one way every program writes a file for the user.
#pragma once

#include <span>
#include <string>

#include "platform/win/folder_handle.h"
#include "platform/win/rename_note.h"

namespace win {

// One output file, written whole or not at all. It is written under a
// temporary name beside its final one (hidden, ending ".new", shortened where
// the name would not fit the file system, so that no program lists it as an
// output) and renamed over the final name only once complete: until then,
// and whenever something fails, the earlier file stays byte for byte, and a
// killed program leaves at most the temporary file. The new file keeps the
// earlier one's permissions (and its owner, where that may be kept); through
// a link it replaces the file the link names, also one not made yet, links
// followed only as the kernel follows them for this user (linked_file.h).
// Once opened, the output is reached through its folder's descriptor, not
// by its path again.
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
        ReadOnly,       // a file without write permission, for root too, as the platform's attribute;
                        // also after a PutInPlace that found the file so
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
    // The folder of the name that Open was given, and that name.
    const FolderHandle& NamedFolder() const { return namedFolder_; }
    const std::string& NamedName() const { return namedName_; }
    // The written file's name, in the folder of the final one.
    const std::string& WrittenName() const { return writtenName_; }

    // Whether the final file has lost its write permission since Open.
    bool TargetReadOnly() const;

    // Renames the written file over the final name, unless the file there
    // has lost its write permission meanwhile (Refused then says ReadOnly); a
    // file written in place is then given its earlier bytes back. False, and
    // the written file removed, when it is not put in place.
    bool PutInPlace();
    // Removes the written file; a file written in place gets its earlier
    // bytes back.
    void Discard();
    // Whether a file written in place failed and could not get all its
    // earlier bytes back: then it is neither the earlier file nor the new one.
    bool EarlierLost() const { return earlierLost_; }

private:
    int OpenInPlace();
    void EndInPlace(bool keep);
    void Clear();

    FolderHandle namedFolder_;
    std::string namedName_;
    FolderHandle folder_;      // of the final file, links followed
    std::string targetName_;
    std::string writtenName_;
    std::string target_;
    std::string written_;
    int inPlace_ = -1;     // written in place: a descriptor of its own, sharing the caller's offset
    std::string earlier_;  // and the bytes it held
    Refusal refusal_ = Refusal::None;
    bool earlierLost_ = false;
};

// Puts the outputs written for one set of files in place as one: all of them
// named (given to Open) in one folder, the removals (host paths of files of
// the set that the new one has not) too. When a file to be replaced has lost
// its write permission, none is put in place (that output's Refused says
// ReadOnly). Their renames are first noted in the folder (a hidden note,
// itself put in place whole), so that a program killed among them leaves
// what CompleteInterruptedRenames needs to finish them; the note goes once
// the last rename and the removals are made. A note found there is finished
// first; one that cannot be is told (TakeUnfinishedNotes) and superseded by
// this set's, which renames every file of the set; where it cannot even be
// replaced (something not ours stands under its name), the set goes in
// place unnoted. Another program putting outputs of that folder in place
// meanwhile waits. False when one could not be put in place: those after it
// are discarded.
bool PutInPlace(std::span<Replacement> outputs, std::span<const std::string> removals, const SetNames& names);

// Finishes what a noted set's program killed among its renames left undone
// in the folder (a host path; a link there is not entered), so that the set
// is wholly that program's; false when that fails, the note then kept and
// told (TakeUnfinishedNotes).
bool CompleteInterruptedRenames(const std::string& folder, const SetNames& names);

}  // namespace win
