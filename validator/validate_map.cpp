/*
 * Validates one cadastral map, either from its files or from bytes already in memory. ValidateMap
 * sets the log path, loads the CXF and SUP files and hands over to CheckMap; ValidateMapBytes
 * skips the files and the log setup. BeginMap must run before each map because it clears the
 * result, totals, message lists and SUP index left by the previous map. CheckMap then checks the
 * header, the records and the buildings, writes out the message lists and compares against the
 * SUP. It returns 1 only if none of these steps set result_ to 0.
 */
#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

CCxfValidator::CCxfValidator(std::string logPath) : logPath_(std::move(logPath)) {}

int CCxfValidator::ValidateMap(const std::string& path)
{
    // An empty path returns 0 before anything is logged, so it leaves no trace in the log.
    if (path.empty())
        return 0;
    // The map path and the title are upper case, and so are the paths the
    // log shows; the files are opened in the folder as given, so that folders
    // whose names differ only by case are never mixed up.
    const std::string folder = FolderOf(path);
    // Only the first map of a run sets the log path, so every later map, in any folder, writes to
    // the log next to the first map.
    if (logPath_.empty())
        logPath_ = folder + "Scrutel.log";
    // BeginMap runs before loading, so a map that cannot be read still gets its opening log line.
    BeginMap(path);
    if (!cxf_.Load(path)) {
        WriteLog("File " + mapPath_ + " non accessibile.");
        return 0;
    }
    // The SUP file is looked for in the folder as given, under the upper-cased title, and must sit
    // beside the CXF.
    if (!sup_.Load(folder + title_ + ".SUP")) {
        WriteLog("File " + FolderOf(mapPath_) + title_ + ".SUP non accessibile.");
        return 0;
    }
    return CheckMap();
}

int CCxfValidator::ValidateMapBytes(const std::string& path, std::string_view map, std::string_view sup)
{
    BeginMap(path);
    cxf_.LoadBytes(map);
    sup_.LoadBytes(sup);
    return CheckMap();
}

void CCxfValidator::BeginMap(const std::string& path)
{
    mapPath_ = scrutel::UpperCased(path);
    title_ = TitleOf(mapPath_);
    WriteLog("Validazione in corso per la mappa " + title_);

    // Each map starts out as passing; only a failed check sets this back to 0.
    result_ = 1;
    totals_ = MapTotals();
    lists_ = MessageLists();
    supAreas_.clear();
    supIndexed_ = false;
}

int CCxfValidator::CheckMap()
{
    buildings_ = std::make_unique<CSortedStringTable>(0, 1, 100);
    // If the header is wrong, no records, lists or SUP comparison are checked at all.
    if (!CheckHeader()) {
        buildings_.reset();
        WriteLog("ATTENZIONE! La testata del file .CXF non e' a specifica.");
        WriteLog("Validazione terminata con errore per la mappa " + title_);
        return 0;
    }
    CheckRecords();
    ReportUnreferencedBuildings();

    // Each list that is not empty is logged under its type name and makes the map fail. The lists
    // are always written in this order.
    DumpList(lists_.bordo, "BORDO");
    DumpList(lists_.testo, "TESTO");
    DumpList(lists_.simbolo, "SIMBOLO");
    DumpList(lists_.fiduciale, "FIDUCIALE");
    DumpList(lists_.linea, "LINEA");

    CompareSup();
    // Out-of-range coordinates are reported here but do not change result_ in this code.
    if (totals_.outOfRangeCount > 0)
        WriteLog(scrutel::FormatText("    Trovate %d coordinate fuori range su un totale di %d.",
                                     totals_.outOfRangeCount, totals_.coordinateCount));
    buildings_.reset();
    WriteLog(std::string("Validazione terminata con ") + (result_ ? "successo" : "errore") +
             " per la mappa " + title_);
    return result_;
}
