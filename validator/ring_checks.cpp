#include <algorithm>

#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

namespace {

constexpr double kCoordinateMin = -200000.0;
constexpr double kCoordinateMax = 6000000.0;

}  // namespace

// Lines 8 and 9 and the island sizes: {total, island sizes...}. Island lines
// are not read past the file's end.
std::vector<int> CCxfValidator::ReadRingCounts(int& islands)
{
    islands = scrutel::ParseInt(ReadLine());
    std::vector<int> ringCounts{scrutel::ParseInt(ReadLine())};
    for (int i = 0; i < islands; ++i) {
        std::string line = ReadLine();
        if (cxf_.PastEnd())
            break;
        ringCounts.push_back(scrutel::ParseInt(line));
    }
    return ringCounts;
}

// Reads the record's coordinate lines, X then Y, checking each; stops at the
// file's end, so a count far beyond the file reads no further.
std::vector<Point> CCxfValidator::ReadVertices(const std::string& code, int total)
{
    std::vector<Point> vertices;
    const long long linesLeft = std::max(cxf_.LineCount() - 1 - cxf_.cursor, 0);
    vertices.reserve(static_cast<std::size_t>(std::clamp<long long>(total, 0, linesLeft / 2)));
    double x = 0;
    for (long long i = 0; i < 2LL * total; ++i) {
        std::string line = ReadLine();
        if (cxf_.PastEnd())
            break;
        double value = scrutel::ParseReal(line);
        ++totals_.coordinateCount;
        // A value that is not a number is out of range too.
        if (!(value >= kCoordinateMin && value <= kCoordinateMax)) {
            ++totals_.outOfRangeCount;
            lists_.bordo.push_back(scrutel::FormatText("Area %s con vertice fuori range %10.5f", code.c_str(), value));
        }
        if (i % 2 == 0)
            x = value;
        else
            vertices.push_back({x, value});
    }
    return vertices;
}

void CCxfValidator::ReadSheetBorder(const std::string& code)
{
    std::vector<int> ringCounts = ReadRingCounts(totals_.islandCount);
    std::vector<Point> vertices = ReadVertices(code, ringCounts[0]);
    std::vector<std::span<const Point>> rings = RingsOf(vertices, ringCounts);
    totals_.borderArea = RingArea(rings[0]);
    for (std::size_t i = 1; i < rings.size(); ++i)
        totals_.islandArea += RingArea(rings[i]);
}

double CCxfValidator::ReadRings(const std::string& code, bool checkBuildings)
{
    int islands = 0;
    std::vector<int> ringCounts = ReadRingCounts(islands);
    std::vector<Point> vertices = ReadVertices(code, ringCounts[0]);
    if (checkBuildings)
        CheckBuildings(code, vertices, ringCounts);
    return AreaOf(vertices, ringCounts, ringCounts[0]);
}

// Every building stored under the parcel's code is taken out of the table
// and must lie inside the parcel.
void CCxfValidator::CheckBuildings(const std::string& code, const std::vector<Point>& vertices,
                                   const std::vector<int>& ringCounts)
{
    for (int at = buildings_->Find(code); at >= 0; at = buildings_->Find(code)) {
        std::string value = buildings_->ValueAt(at);
        double north = scrutel::ParseReal(FieldOf(value, 1, '|'));
        double east = scrutel::ParseReal(FieldOf(value, 2, '|'));
        buildings_->RemoveAt(at);
        if (!PointInArea({east, north}, vertices, ringCounts))
            lists_.bordo.push_back(scrutel::FormatText("Fabbricato esterno alla particella %s (est=%.3lf,nord=%.3lf)",
                                                       code.c_str(), east, north));
    }
}

void CCxfValidator::ReportUnreferencedBuildings()
{
    for (int i = 0; i < buildings_->count; ++i)
        lists_.bordo.push_back(scrutel::FormatText("Fabbricato %s non riferito a particella di questa mappa",
                                                   buildings_->KeyAt(i).c_str()));
}
