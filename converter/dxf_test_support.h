// Helpers for the DXF conversion's tests: expected output in a compact notation.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace quarvex::testing {

// "code value" lines, one group a line, as the two lines of each group.
inline std::string Groups(std::string_view compact)
{
    std::string out;
    std::istringstream lines{std::string(compact)};
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        const std::size_t space = line.find(' ');
        out += line.substr(0, space) + "\n" + (space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
    }
    return out;
}

// The entity types of a written section, in order, separated by blanks.
inline std::string EntityTypes(std::string_view text)
{
    std::string types;
    std::istringstream lines{std::string(text)};
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
        if (code == "0" && value != "SECTION" && value != "ENDSEC" && value != "EOF")
            types += (types.empty() ? "" : " ") + value;
    }
    return types;
}

}  // namespace quarvex::testing
