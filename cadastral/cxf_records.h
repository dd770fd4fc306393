// The record values of a CXF map sheet, as the text of their lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cxf {

// Header lines 2 and 3.
struct CxfHeader {
    std::string sheetCodeLine;   // as written, less its line end
    std::string sheetCode;       // every blank and tab removed
    std::string scale;           // the denominator line
};

struct CxfBordo {
    std::string code;            // every blank and tab removed
    std::string height, angle;
    std::string textX, textY, centroidX, centroidY;
    std::int64_t islandCount = 0;    // L8 as a whole number (may be negative)
    std::int64_t vertexTotal = 0;    // L9 as a whole number (may be negative)
    std::vector<std::int64_t> islandSizes;  // as many as were read, at most islandCount
};

// The vertex total less the island sizes: the outer ring's vertex count. The
// counts come from the file, so the difference saturates instead of overflowing.
std::int64_t OuterRingSize(const CxfBordo& bordo);

struct CxfTesto {
    std::string text, height, angle, x, y;
    bool backslash = false;
};

struct CxfSimbolo {
    std::string code, angle, x, y;
    bool backslash = false;
};

struct CxfFiduciale {
    std::string number, code, x, y, labelX, labelY;
    bool backslash = false;
};

struct CxfLinea {
    std::string code;
    std::int64_t vertexCount = 0;   // L2 as a whole number (may be negative)
    bool backslash = false;
};

}  // namespace cxf
