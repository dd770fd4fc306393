// Terrano's two data files: the cadastral origin with the zone and datum codes,
// and the false-origin offsets. Read afresh at every run; the suite never
// writes them.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/text_file.h"

namespace cxf {

inline constexpr std::string_view kTerranoDatPath = "c:\\terrano\\dati\\terrano.dat";
inline constexpr std::string_view kFalseOriginPath = "c:\\terrano\\dati\\falsa_origine.dat";

// Lines 2 to 10 of terrano.dat (line 1 is passed over).
struct ProjectionParams {
    double latDegrees = 0;   // the sign of a degrees value counts
    int latMinutes = 0;
    double latSeconds = 0;
    double lonDegrees = 0;
    int lonMinutes = 0;
    double lonSeconds = 0;
    int methodFlag = 0;
    int zoneCode = 0;
    int datumCode = 0;

    // The transforms' zone: 1 (east) for zone code 2, else 0 (west).
    int Zone() const { return zoneCode == 2 ? 1 : 0; }
    // The transforms' datum set: 0 for datum code 4, else 1.
    int DatumSet() const { return datumCode == 4 ? 0 : 1; }
};

// The two lines of falsa_origine.dat, in metres.
struct FalseOrigin {
    double x = 0;   // added to every X of a map file
    double y = 0;   // added to every Y
};

enum class TerranoFault {
    None,
    CannotOpen,   // missing, a folder, or not readable
    Short,        // ends before the lines the reader takes
};

// What became of reading one of the files; on a fault nothing was taken from
// it and nothing may be converted.
struct TerranoFileResult {
    TerranoFault fault = TerranoFault::None;
    std::string_view path;   // the file read

    bool Ok() const { return fault == TerranoFault::None; }
    // The message box text for a fault, naming the file.
    std::string Message() const;
};

// Each reads its file's lines in pieces of at most 31 characters, the line end
// included (a longer line moves every later value down), and writes the values
// only when every line was there.
[[nodiscard]] TerranoFileResult ReadProjectionParams(ProjectionParams& params);
[[nodiscard]] TerranoFileResult ReadFalseOrigin(FalseOrigin& origin);

// The same from a file open for reading: None or Short.
[[nodiscard]] TerranoFault ReadProjectionParams(win::TextFile& in, ProjectionParams& params);
[[nodiscard]] TerranoFault ReadFalseOrigin(win::TextFile& in, FalseOrigin& origin);

}  // namespace cxf
