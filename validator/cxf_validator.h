// Validates one CXF map and its SUP file at a time and logs what it finds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "validator/line_reader.h"
#include "validator/map_totals.h"
#include "validator/polygon.h"
#include "validator/sorted_string_table.h"

// The formal faults of one map, one list per record kind, in the order found.
struct MessageLists {
    std::vector<std::string> bordo, testo, simbolo, fiduciale, linea;
};

class CCxfValidator {
public:
    explicit CCxfValidator(std::string logPath);
    virtual ~CCxfValidator() = default;

    // 1 when the map passed every check, else 0.
    int ValidateMap(const std::string& path);

    // The same for a map and SUP file held as bytes, which must outlive the
    // call; path only names the map. The log is the one given at
    // construction, and none when that was empty.
    int ValidateMapBytes(const std::string& path, std::string_view map, std::string_view sup);

    // Appends one time-stamped line to the log; lost when it cannot be written.
    void WriteLog(const std::string& message);

    const std::string& LogPath() const { return logPath_; }
    const MapTotals& Totals() const { return totals_; }

private:
    enum class BorderClass { None, Confine, Strada, Acqua, Fabbricati, Particelle };

    void BeginMap(const std::string& path);
    int CheckMap();
    std::string ReadLine();
    int CheckHeader();
    bool ReadBuildings();
    void CheckRecords();
    void CheckBordo();
    void CheckTesto();
    void CheckSimbolo();
    void CheckFiduciale();
    void CheckLinea();
    BorderClass ClassOf(const std::string& code);
    void ReadSheetBorder(const std::string& code);
    double ReadRings(const std::string& code, bool checkBuildings);
    std::vector<int> ReadRingCounts(int& islands);
    std::vector<Point> ReadVertices(const std::string& code, int total);
    void CheckBuildings(const std::string& code, const std::vector<Point>& vertices, const std::vector<int>& ringCounts);
    void ReportUnreferencedBuildings();

    void CheckParcelArea(const std::string& code, double area);
    bool FindSupAreas(const std::string& code, std::vector<int>& values);
    void CompareSup();
    void CompareCount(int cxf, int sup, const char* label);
    void CompareArea(double cxf, int sup, const char* label);

    void DumpList(std::vector<std::string>& list, const char* name);

    int result_ = 1;
    std::string currentLine_;
    std::string mapPath_;
    std::string title_;
    std::string logPath_;
    std::unique_ptr<CSortedStringTable> buildings_;
    CLineReader cxf_;
    CLineReader sup_;
    MapTotals totals_;
    MessageLists lists_;
    // The SUP parcel lines by code, built on the first look-up of a map.
    std::unordered_map<std::string, std::vector<int>> supAreas_;
    bool supIndexed_ = false;
};
