// The layer mapping file "C:\PARCELIO\impcxf.txt": 31 lines of single-byte
// text in the Windows code page, the one in which the dialog's boxes give their
// texts back, so that a name saved reads back as the name handed back.
#pragma once

#include "platform/win/small_file.h"
#include "platform/win/text_file.h"

#include <array>
#include <string>

inline constexpr int kMappingLines = 31;
using MappingTexts = std::array<std::wstring, kMappingLines>;

// The file's lines, each up to its line end and at most 99 characters; the
// rest of a longer line is passed over, so that the following lines keep
// their places. A line's text ends at a NUL byte, as the platform's strings
// end. Lines the file lacks (or the whole file) come back empty.
MappingTexts ReadLayerMapping();
// The same from a file already open.
MappingTexts ReadLayerMapping(win::TextFile& file);

// Each text on its line, a character the code page lacks written as '?'. The
// file is put in place whole (TextFile's ReplaceSmall): a read-only file, or a
// write that fails, leaves the old file as it was, unless it had to be
// written in place and even its earlier bytes could not be written back.
win::SmallFileFate WriteLayerMapping(const MappingTexts& texts);

// What the user is told of a file not written: the file, why, and whether it is as it was.
std::string MappingNotWritten(win::SmallFileFate fate);
