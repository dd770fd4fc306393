// The host's command line: runs one input line in the active drawing and gives
// what AutoLISP would echo (nothing, a value, or "; error: ...").
#pragma once

#include "platform/acad/host/drawing_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace acad {

// "FILE[=DWGNAME]": the file, and the name given or the file's name with its
// extension replaced by ".dwg".
struct DrawingArgument {
    std::string path;
    std::wstring dwgName;
};
DrawingArgument ParseDrawingArgument(std::string_view argument);

// Opens a drawing that becomes active, and tells every module (message 3).
void OpenDrawing(std::wstring dwgName, DrawingTables tables);

// The echo of the line, without its line end; nothing for an echo-less line.
std::optional<std::string> RunLine(std::string_view line);

// The end of input: every drawing closed, every module unloaded.
void EndSession();

}  // namespace acad
