#include "validator/cxf_validator.h"
#include "validator/number_text.h"
#include "validator/string_functions.h"

CCxfValidator::CCxfValidator(std::string logPath) : logPath_(std::move(logPath)) {}

int CCxfValidator::ValidateMap(const std::string& path)
{
    if (path.empty())
        return 0;
    mapPath_ = scrutel::UpperCased(path);
    title_ = TitleOf(mapPath_);
    if (logPath_.empty())
        logPath_ = FolderOf(mapPath_) + "Scrutel.log";
    WriteLog("Validazione in corso per la mappa " + title_);

    result_ = 1;
    totals_ = MapTotals();
    lists_ = MessageLists();
    supAreas_.clear();
    supIndexed_ = false;

    if (!cxf_.Load(mapPath_)) {
        WriteLog("File " + mapPath_ + " non accessibile.");
        return 0;
    }
    std::string supPath = FolderOf(mapPath_) + title_ + ".SUP";
    if (!sup_.Load(supPath)) {
        WriteLog("File " + supPath + " non accessibile.");
        return 0;
    }

    buildings_ = std::make_unique<CSortedStringTable>(0, 1, 100);
    if (!CheckHeader()) {
        buildings_.reset();
        WriteLog("ATTENZIONE! La testata del file .CXF non e' a specifica.");
        WriteLog("Validazione terminata con errore per la mappa " + title_);
        return 0;
    }
    CheckRecords();
    ReportUnreferencedBuildings();

    DumpList(lists_.bordo, "BORDO");
    DumpList(lists_.testo, "TESTO");
    DumpList(lists_.simbolo, "SIMBOLO");
    DumpList(lists_.fiduciale, "FIDUCIALE");
    DumpList(lists_.linea, "LINEA");

    CompareSup();
    if (totals_.outOfRangeCount > 0)
        WriteLog(scrutel::FormatText("    Trovate %d coordinate fuori range su un totale di %d.",
                                     totals_.outOfRangeCount, totals_.coordinateCount));
    buildings_.reset();
    WriteLog(std::string("Validazione terminata con ") + (result_ ? "successo" : "errore") +
             " per la mappa " + title_);
    return result_;
}
