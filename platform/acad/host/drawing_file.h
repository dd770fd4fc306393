// What the host takes from a DXF drawing: the names of its LAYER and LTYPE
// table records in file order. Any DXF of group-code pairs, CR LF or LF.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace acad {

struct DrawingTables {
    std::vector<std::wstring> layers, linetypes;
};

// Nothing, with the reason, for a file that cannot be read or is no DXF.
std::optional<DrawingTables> ReadDrawingTables(const std::string& path, std::string& error);
// The same from a stream already open.
std::optional<DrawingTables> ReadDrawingTables(std::istream& file, std::string& error);

}  // namespace acad
