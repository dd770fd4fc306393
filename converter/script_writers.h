// The two script buttons: AutoCAD scripts for the drawings in the output folder.
#pragma once

#include <string>
#include <string_view>

#include "converter/batch_ui.h"

namespace quarvex {

enum class ScriptKind {
    Dwg,    // CXFtoDWG.scr: open each drawing and save it as DWG
    Xref,   // DWGtoXREF.scr: attach each DWG as an external reference
};

// The script's lines for one drawing of the output folder, each ended by '\n'.
void AppendScriptLines(std::string& script, ScriptKind kind, std::string_view drawingName);

// The list shows the drawings while the script is written and its message is
// open, then the input files again.
void RunScriptWriter(ScriptKind kind, FileListUi& ui);

}  // namespace quarvex
