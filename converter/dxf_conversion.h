// The "DXF" button: every listed CXF sheet converted into a drawing on the template.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "converter/batch_ui.h"
#include "converter/dxf_sheet.h"

namespace quarvex {

// The two flags of the parameters file; without the file, the editor's
// default (attribute blocks, no text labels).
DxfFlags ReadDxfFlags();

// "A123.cxf" gives "A123.dxf"; "A.cXf" gives "A.cdxf".
std::string DxfOutputName(std::string_view inputName);

// Converts one listed file into the output folder; the reason when it could
// not (a sheet that cannot be read or written whole, or a damaged one), with
// no partial drawing left behind and an earlier drawing of that name left as
// it was. Only a sheet read whole and undamaged changes the run state.
std::optional<std::string> ConvertToDxf(std::string_view inputName, DxfFlags flags, DxfRunState& state);

// The whole run: flags, every listed file in turn, the closing message, which
// names every file that could not be converted.
void RunDxfConversion(BatchUi& ui);

}  // namespace quarvex
