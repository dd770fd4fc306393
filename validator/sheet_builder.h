// Test support: small CXF sheets and SUP files written line by line.
#pragma once

#include <string>
#include <vector>

#include "validator/number_text.h"
#include "validator/polygon.h"

namespace sheet {

using Ring = std::vector<Point>;

// A closed rectangle with five vertices: the four corners, counter-clockwise when x0 < x1 and y0 <
// y1, with the first corner repeated at the end.
inline Ring Square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Lines joined with CR LF, each ended.
inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The fields of one BORDO record; rings[0] is the outer boundary and any further rings are
// islands.
struct Bordo {
    std::string code;
    std::vector<Ring> rings;
    Point centroid{0, 0};
    std::string height = "15";
    std::string angle = "0";
};

inline std::vector<std::string> RecordOf(const Bordo& b)
{
    // Eight lines come before the counts: the keyword, the code, the height, the angle, two zero
    // fields and the centroid's X and Y.
    std::vector<std::string> lines{"BORDO", b.code, b.height, b.angle, "0", "0",
                                   scrutel::FormatText("%.3f", b.centroid.x), scrutel::FormatText("%.3f", b.centroid.y)};
    std::size_t total = 0;
    for (const Ring& ring : b.rings)
        total += ring.size();
    // The island count comes first, then the vertex total over all rings, then each island's size,
    // with the outer ring's size left implied. For two Square rings this gives 1, 10, 5.
    lines.push_back(std::to_string(b.rings.empty() ? 0 : b.rings.size() - 1));
    lines.push_back(std::to_string(total));
    for (std::size_t i = 1; i < b.rings.size(); ++i)
        lines.push_back(std::to_string(b.rings[i].size()));
    // Every vertex takes two lines, X then Y, each with three decimals, in ring order.
    for (const Ring& ring : b.rings)
        for (const Point& p : ring) {
            lines.push_back(scrutel::FormatText("%.3f", p.x));
            lines.push_back(scrutel::FormatText("%.3f", p.y));
        }
    return lines;
}

// A map sheet: the header, the record lines as given, and "EOF".
inline std::string Sheet(const std::string& title, const std::vector<std::string>& body)
{
    std::vector<std::string> lines{"MAPPA", title, "1000"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("EOF");
    return Lines(lines);
}

// Concatenates the records' lines in order, for use as the body of Sheet.
inline std::vector<std::string> Join(const std::vector<std::vector<std::string>>& records)
{
    std::vector<std::string> lines;
    for (const std::vector<std::string>& record : records)
        lines.insert(lines.end(), record.begin(), record.end());
    return lines;
}

}  // namespace sheet
