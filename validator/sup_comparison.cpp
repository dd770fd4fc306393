/*
 * Compares a read CXF map with its SUP summary file. On first use, or whenever supIndexed_ is
 * false, FindSupAreas indexes the SUP parcel lines into supAreas_, and CheckParcelArea compares
 * each parcel's computed area with the figures listed for its code. CompareSup derives the total
 * and balance areas from totals_, reads the count and area keywords from every SUP line through
 * two tables of member pointers, and compares each figure with its measured value. Every mismatch
 * writes a log line and sets result_ to 0.
 */
#include <cmath>

#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

namespace {

// A parcel line: the code in columns 1 to 10, the area from column 11.
constexpr std::size_t kCodeColumns = 10;

// A difference of this much or less between an area and its figure passes.
constexpr double kAreaTolerance = 0.6;

// Links a SUP keyword to the SupSummary field it fills and the MapTotals field it is compared
// with, so one loop handles every figure.
struct CountFigure {
    const char* keyword;
    int SupSummary::*figure;
    int MapTotals::*measured;
    const char* label;
};

struct AreaFigure {
    const char* keyword;
    int SupSummary::*figure;
    double MapTotals::*measured;
    const char* label;
};

// Every SUP line is tested against every keyword by prefix. Because of the "N." prefix, a count
// line does not also match the area keyword inside it.
constexpr CountFigure kCounts[] = {
    {"N.PARTIC", &SupSummary::parcelCount, &MapTotals::parcelCount, "Particelle"},
    {"N.FABBRIC", &SupSummary::buildingCount, &MapTotals::buildingCount, "Fabbricati"},
    {"N.STRADE", &SupSummary::roadCount, &MapTotals::roadCount, "Strade"},
    {"N.ACQUE", &SupSummary::waterCount, &MapTotals::waterCount, "Acque"},
    {"N.SVIL-ALL", &SupSummary::islandCount, &MapTotals::islandCount, "Svil-All"},
};

// Area figures are read as whole numbers, while the measured areas are doubles.
constexpr AreaFigure kAreas[] = {
    {"PARTIC", &SupSummary::parcelArea, &MapTotals::parcelArea, "Particelle"},
    {"FABBRIC", &SupSummary::buildingArea, &MapTotals::buildingArea, "Fabbricati"},
    {"STRADE", &SupSummary::roadArea, &MapTotals::roadArea, "Strade"},
    {"ACQUE", &SupSummary::waterArea, &MapTotals::waterArea, "Acque"},
    {"SVIL-ALL", &SupSummary::islandArea, &MapTotals::islandArea, "Svil-All"},
    {"TOTALE", &SupSummary::totalArea, &MapTotals::totalArea, "Totale"},
    {"CONFINE", &SupSummary::borderArea, &MapTotals::borderArea, "Confine"},
    {"SBILANCIO", &SupSummary::balanceArea, &MapTotals::balanceArea, "Sbilancio"},
};

// When the line begins with the keyword, the figure is atoi of the rest.
bool ReadSupFigure(const std::string& keyword, const std::string& line, int& figure)
{
    // This is a prefix match only. Since CompareSup tries every line, a later line with the same
    // keyword overwrites the figure.
    if (!line.starts_with(keyword))
        return false;
    figure = scrutel::ParseInt(scrutel::Trimmed(line.substr(keyword.size())));
    return true;
}

}  // namespace

// Every parcel looks up the whole SUP file: its parcel lines are indexed once
// per map, in file order, which gives the same areas as a scan per parcel.
bool CCxfValidator::FindSupAreas(const std::string& code, std::vector<int>& values)
{
    if (!supIndexed_) {
        // The index is built in one pass from the first line. The first ten columns, trimmed, give
        // the code and the trimmed rest gives the area, so a line of ten columns or fewer is
        // parsed with an empty rest.
        sup_.cursor = 0;
        while (sup_.cursor + 1 < sup_.LineCount()) {
            std::string line = sup_.NextLine();
            std::string rest = line.size() > kCodeColumns ? line.substr(kCodeColumns) : std::string();
            // A repeated code keeps all its areas in file order.
            supAreas_[scrutel::Trimmed(line.substr(0, kCodeColumns))].push_back(scrutel::ParseInt(scrutel::Trimmed(rest)));
        }
        supIndexed_ = true;
    }
    auto found = supAreas_.find(code);
    if (found == supAreas_.end())
        return false;
    // Appends to values rather than replacing what is already there.
    values.insert(values.end(), found->second.begin(), found->second.end());
    return true;
}

void CCxfValidator::CheckParcelArea(const std::string& code, double area)
{
    std::vector<int> values;
    if (!FindSupAreas(code, values)) {
        result_ = 0;
        WriteLog(scrutel::FormatText("    Particella %s non trovata nel file SUP!", code.c_str()));
        return;
    }
    std::size_t chosen = 0;
    // Moves forward while the area exceeds the figure by 1 or more, stopping at the last figure.
    // With figures {100, 120, 150}, an area of 120.4 stops at 120 and passes, 99.2 stays on 100
    // and passes, and 135 stops at 150 and fails.
    while (area - values[chosen] >= 1.0 && chosen + 1 < values.size())
        ++chosen;
    const int v = values[chosen];
    if (std::fabs(area - v) >= 1.0) {
        result_ = 0;
        WriteLog(scrutel::FormatText("    Particella %s: area da CXF: %d, area da SUP: %d", code.c_str(),
                                     scrutel::RoundedInt(area), v));
    }
}

void CCxfValidator::CompareCount(int cxf, int sup, const char* label)
{
    if (cxf == sup)
        return;
    // The difference is taken in long long so that cxf - sup cannot overflow int.
    WriteLog(scrutel::FormatText("    Num. %-10s da CXF: %11d, da SUP: %11d, diff.: %11lld", label, cxf, sup,
                                 static_cast<long long>(cxf) - sup));
    result_ = 0;
}

void CCxfValidator::CompareArea(double cxf, int sup, const char* label)
{
    const double diff = cxf - sup;
    // A difference of exactly 0.6 passes. A NaN difference also returns here, since every
    // comparison with NaN is false.
    if (!(std::fabs(diff) > kAreaTolerance))
        return;
    WriteLog(scrutel::FormatText("    Area %-10s da CXF: %11d, da SUP: %11d, diff.: %11.3lf", label,
                                 scrutel::RoundedInt(cxf), sup, diff));
    result_ = 0;
}

void CCxfValidator::CompareSup()
{
    // The total is the sum of islands, roads, waters and parcels, without buildings; the balance
    // is how far that sum exceeds the border area.
    totals_.totalArea = totals_.islandArea + totals_.roadArea + totals_.waterArea + totals_.parcelArea;
    totals_.balanceArea = totals_.totalArea - totals_.borderArea;

    SupSummary summary;
    // Rescans the whole SUP file from its first line, separately from the parcel index.
    sup_.cursor = 0;
    while (sup_.cursor + 1 < sup_.LineCount()) {
        std::string line = sup_.NextLine();
        for (const CountFigure& count : kCounts)
            ReadSupFigure(count.keyword, line, summary.*count.figure);
        for (const AreaFigure& area : kAreas)
            ReadSupFigure(area.keyword, line, summary.*area.figure);
    }
    for (const CountFigure& count : kCounts)
        CompareCount(totals_.*count.measured, summary.*count.figure, count.label);
    for (const AreaFigure& area : kAreas)
        CompareArea(totals_.*area.measured, summary.*area.figure, area.label);
    // Apart from the SBILANCIO comparison, a positive balance above 0.6 fails on its own; a
    // negative balance does not.
    if (totals_.balanceArea > kAreaTolerance) {
        WriteLog(scrutel::FormatText("    Sbilancio superficie: %.3lf", totals_.balanceArea));
        result_ = 0;
    }
}
