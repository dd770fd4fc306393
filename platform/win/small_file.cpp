/*
 * Writes a small text file whole through TextFile's ReplaceSmall mode and sorts the outcome into a
 * SmallFileFate, then phrases a fate as Italian words for a message. WriteSmallFile opens, writes
 * and closes, reading Refused and EarlierLost only after a failed Open or Close. NotWritten joins
 * the name, Why's reason and FateWords' state.
 */
#include "platform/win/small_file.h"

#include "platform/win/text_file.h"

namespace win {

namespace {

SmallFileFate Refusal(const TextFile& file)
{
    // Any refusal other than ReadOnly counts as NotOpened.
    return file.Refused() == Replacement::Refusal::ReadOnly ? SmallFileFate::ReadOnly : SmallFileFate::NotOpened;
}

std::string_view Why(SmallFileFate fate)
{
    switch (fate) {
    case SmallFileFate::ReadOnly: return "in sola lettura";
    case SmallFileFate::NotOpened: return "non apribile in scrittura";
    case SmallFileFate::KeptEarlier:
    case SmallFileFate::EarlierLost: return "non scritto";
    case SmallFileFate::Written: break;
    }
    // Written has no reason, so it gets an empty view.
    return {};
}

}  // namespace

SmallFileFate WriteSmallFile(std::string_view path, std::string_view text)
{
    TextFile file;
    if (!file.Open(path, TextFile::Mode::ReplaceSmall))
        return Refusal(file);
    file.Write(text);
    if (file.Close())
        return SmallFileFate::Written;
    // Checked before Refused, so lost earlier bytes win over any refusal.
    if (file.EarlierLost())
        return SmallFileFate::EarlierLost;
    // A file that lost its write permission meanwhile is refused as it is put in place.
    return file.Refused() == Replacement::Refusal::ReadOnly ? SmallFileFate::ReadOnly : SmallFileFate::KeptEarlier;
}

std::string_view FateWords(SmallFileFate fate)
{
    return fate == SmallFileFate::EarlierLost ? "non è più com'era" : "resta com'era";
}

std::string NotWritten(std::string_view name, SmallFileFate fate)
{
    return std::string(name) + " " + std::string(Why(fate)) + ": " + std::string(FateWords(fate));
}

}  // namespace win
