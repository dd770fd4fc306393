/*
 * Runs CCxfValidator over CXF maps and SUP files written into scratch folders, then checks its
 * result, the log lines it leaves in that folder and its MapTotals. Sheets come either from
 * fixture files in the test-data folder or from the sheet helpers, which turn BORDO descriptions
 * into record lines. ValidateIn does one run and gathers the outcome. WholeLog wraps the expected
 * middle lines in the opening and closing lines, while LinesStartingWith and ListEntries cut the
 * log down to the lines a case cares about. Tables of cases cover the header, each record kind's
 * limits, border classes, buildings, SUP matching, summary figures and malformed or hostile input.
 */
#include "validator/cxf_validator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "validator/scratch_folder.h"
#include "validator/sheet_builder.h"
#include "validator/string_functions.h"

namespace {

using sheet::Bordo;
using sheet::RecordOf;
using sheet::Square;
using Log = std::vector<std::string>;

// The title of the sheets built here and of the default file name; a BORDO with this code is
// counted as an island (see BorderClasses).
constexpr const char* kTitle = "A123_000100";

// What one run gives: ValidateMap's 1 or 0, the folder's log lines and the validator's totals.
struct Outcome {
    int result = 0;
    Log log;
    MapTotals totals;
};

// Validates a map written under a lower-case name beside its SUP file, in a
// folder whose log is started anew.
Outcome ValidateIn(const ScratchFolder& folder, const std::string& cxf, const std::string& sup,
                   const std::string& fileName = "a123_000100.cxf")
{
    folder.Write(fileName, cxf);
    // The SUP file is named from the map's title plus .sup.
    folder.Write(TitleOf(fileName) + ".sup", sup);
    // The log is removed first so that, when one folder serves several runs, it holds only this
    // run's lines.
    std::filesystem::remove(folder.Path("Scrutel.log"));
    // The validator is given no log path; the lines checked are those the folder's log holds after
    // the run.
    CCxfValidator validator("");
    Outcome outcome;
    outcome.result = validator.ValidateMap(folder.Path(fileName));
    outcome.log = folder.LogMessages();
    outcome.totals = validator.Totals();
    return outcome;
}

Outcome Validate(const std::string& cxf, const std::string& sup, const std::string& fileName = "a123_000100.cxf")
{
    ScratchFolder folder;
    // A fresh folder for each run.
    return ValidateIn(folder, cxf, sup, fileName);
}

Log WholeLog(const Log& middle, bool ok, const std::string& title = kTitle)
{
    // WholeLog({}, true) gives just the opening line and the "terminata con successo" line, the
    // log of a map with no findings.
    Log log{"Validazione in corso per la mappa " + title};
    log.insert(log.end(), middle.begin(), middle.end());
    log.push_back(std::string("Validazione terminata con ") + (ok ? "successo" : "errore") + " per la mappa " + title);
    return log;
}

Log LinesStartingWith(const Log& log, const std::string& prefix)
{
    Log lines;
    for (const std::string& line : log)
        if (line.starts_with(prefix))
            lines.push_back(line);
    return lines;
}

// The entries of the dumped lists, less their indent.
Log ListEntries(const Log& log)
{
    // List entries carry 8 spaces, while list headings and summary lines carry 4, so only entries
    // pass; the indent is then cut off.
    Log entries = LinesStartingWith(log, "        ");
    for (std::string& entry : entries)
        entry.erase(0, 8);
    return entries;
}

std::string Fixture(const std::string& name)
{
    // Binary mode keeps the fixture's CR LF bytes exactly.
    std::ifstream in(std::string(SCRUTEL_TESTDATA) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(CxfValidator, CleanSheetPasses)
{
    // The clean fixture gives no findings, and its totals match the figures below.
    Outcome outcome = Validate(Fixture("A123_000100.CXF"), Fixture("A123_000100.SUP"));
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.log, WholeLog({}, true));
    EXPECT_EQ(outcome.totals.parcelCount, 2);
    EXPECT_EQ(outcome.totals.buildingCount, 1);
    EXPECT_EQ(outcome.totals.islandCount, 1);
    EXPECT_DOUBLE_EQ(outcome.totals.parcelArea, 4900);
    EXPECT_DOUBLE_EQ(outcome.totals.borderArea, 10000);
    EXPECT_DOUBLE_EQ(outcome.totals.islandArea, 100);
    // Two coordinates for each of the 40 vertices, 80 in all.
    EXPECT_EQ(outcome.totals.coordinateCount, 2 * (10 + 10 + 5 + 5 + 5 + 5));
}

TEST(CxfValidator, CtrlZAfterEofEndsTheSheetAndTheSupFile)
{
    // Old sheets end with a Ctrl-Z, which a text-mode read takes for the end of the file.
    Outcome outcome = Validate(Fixture("A123_000100.CXF") + "\x1A", Fixture("A123_000100.SUP") + "\x1A\r\n99 1\r\n");
    // The SUP line "99 1" after its Ctrl-Z is never read, so the run still passes.
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.log, WholeLog({}, true));
}

TEST(CxfValidator, FaultySheetLogsEveryFindingInOrder)
{
    // The upper-case file name gives the title B456_000200 shown in the log.
    Outcome outcome = Validate(Fixture("B456_000200.CXF"), Fixture("B456_000200.SUP"), "B456_000200.CXF");
    EXPECT_EQ(outcome.result, 0);
    // The order is fixed: parcel area findings as they are met, then one list per record kind
    // under its heading, with unreferenced buildings last in the BORDO list and sorted by code,
    // then the summary differences, the balance and the count of coordinates out of range.
    const Log expected = WholeLog(
        {
            "    Particella 10: area da CXF: 2500, area da SUP: 2400",
            "    Particella 11 non trovata nel file SUP!",
            "    Errori formali su oggetti di tipo BORDO",
            "        Codice area 10 non a specifica - Altezza: 30",
            "        Codice area 10 non a specifica - Angolo:    7.00000",
            "        Fabbricato esterno alla particella 10 (est=60.000,nord=60.000)",
            "        Area S9 con vertice fuori range 6000000.50000",
            "        Codice area B456_000200+ non a specifica - Lunghezza: 12",
            "        Fabbricato 999 non riferito a particella di questa mappa",
            "        Fabbricato B456_000200 non riferito a particella di questa mappa",
            "    Errori formali su oggetti di tipo TESTO",
            "        TESTO XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX non a specifica - Lunghezza: 41",
            "        TESTO XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX non a specifica - Altezza: 91",
            "        TESTO XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX non a specifica - Inclinazione:   -3.20000",
            "    Errori formali su oggetti di tipo SIMBOLO",
            "        SIMBOLO 21 non a specifica",
            "    Errori formali su oggetti di tipo FIDUCIALE",
            "        FIDUCIALE 100 non a specifica",
            "    Errori formali su oggetti di tipo LINEA",
            "        LINEA non a specifica - Tipo : 36",
            "    Num. Particelle da CXF:           2, da SUP:           3, diff.:          -1",
            "    Area Fabbricati da CXF:         100, da SUP:           0, diff.:     100.000",
            "    Area Totale     da CXF:        5000, da SUP:       10000, diff.:   -5000.000",
            "    Area Sbilancio  da CXF:        2500, da SUP:           0, diff.:    2500.000",
            "    Sbilancio superficie: 2500.000",
            "    Trovate 1 coordinate fuori range su un totale di 42.",
        },
        false, "B456_000200");
    EXPECT_EQ(outcome.log, expected);
}

TEST(CxfValidator, HeaderChecks)
{
    const std::string body = sheet::Lines({"BORDO", "1", "15", "0"});  // cut short: never read
    struct Case {
        const char* what;
        std::string cxf;
        const char* fault;  // null: the header passes
    };
    // The kind line passes as MAPPA or anything starting with QUADRO, but not as MAPP or mappa.
    // The title is compared without case and shown upper-cased in the fault. After EOF only blank
    // or white-space lines may follow, and an EOF read as a building's value does not count as the
    // end.
    const Case cases[] = {
        {"index map", "QUADRO D'UNIONE\r\nA123_000100\r\n1000\r\nEOF\r\n", nullptr},
        {"any QUADRO", "QUADRONE\r\nA123_000100\r\n1000\r\nEOF\r\n", nullptr},
        {"title in lower case", "MAPPA\r\na123_000100\r\n1000\r\nEOF\r\n", nullptr},
        {"blank lines after EOF", "MAPPA\r\nA123_000100\r\n1000\r\nEOF\r\n\r\n  \r\n\t\r\n", nullptr},
        {"no line end after EOF", "MAPPA\r\nA123_000100\r\n1000\r\nEOF", nullptr},
        {"short kind", "MAPP\r\nA123_000100\r\n1000\r\nEOF\r\n", "    File non validabile: label MAPP non a specifica."},
        {"other kind", "mappa\r\nA123_000100\r\n1000\r\nEOF\r\n", "    File non validabile: label mappa non a specifica."},
        {"other title", "MAPPA\r\nx123_000100\r\n1000\r\nEOF\r\n", "    File non validabile: label X123_000100 non a specifica."},
        {"line after EOF", "MAPPA\r\nA123_000100\r\n1000\r\nEOF\r\nX\r\n", "    File non validabile: non termina con record EOF."},
        {"nothing after line 2", "MAPPA\r\nA123_000100\r\n", "    File non validabile: non termina con record EOF."},
        {"EOF as a building's centroid", "MAPPA\r\nA123_000100\r\n1000\r\nBORDO\r\n1+\r\n1\r\n2\r\n3\r\n4\r\n5\r\nEOF\r\n",
         "    File non validabile: non termina con record EOF."},
        {"empty file", "", "    File non validabile: label  non a specifica."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no records, an empty SUP file matches the map, so a header that passes leaves a
        // successful log.
        Outcome outcome = Validate(c.cxf, "");
        if (c.fault) {
            // A faulty header logs its fault and then the header warning, and the map fails.
            EXPECT_EQ(outcome.log, WholeLog({c.fault, "ATTENZIONE! La testata del file .CXF non e' a specifica."}, false));
        } else {
            EXPECT_EQ(outcome.log, WholeLog({}, true));
        }
    }
}

TEST(CxfValidator, UnreadableFilesEndTheMapWithoutClosingLine)
{
    ScratchFolder folder;
    // The map's title is taken up to its first dot, A123, so the SUP file sought is A123.SUP,
    // which does not exist.
    folder.Write("A123.B.CXF", sheet::Sheet("A123", {}));
    folder.Write("OTHER.SUP", "");
    CCxfValidator validator("");
    EXPECT_EQ(validator.ValidateMap(folder.Path("a123.b.cxf")), 0);
    // other.cxf is missing even though OTHER.SUP exists.
    EXPECT_EQ(validator.ValidateMap(folder.Path("other.cxf")), 0);
    // An empty path adds nothing to this folder's log.
    EXPECT_EQ(validator.ValidateMap(""), 0);
    const std::string upperFolder = scrutel::UpperCased(folder.Path(""));
    // The paths in the messages are upper-cased, and no run here gets a closing line.
    EXPECT_EQ(folder.LogMessages(), (Log{
                                        "Validazione in corso per la mappa A123",
                                        "File " + upperFolder + "A123.SUP non accessibile.",
                                        "Validazione in corso per la mappa OTHER",
                                        "File " + upperFolder + "OTHER.CXF non accessibile.",
                                    }));
}

TEST(CxfValidator, LogThatCannotBeWrittenLeavesTheResult)
{
    ScratchFolder folder;
    folder.Write("A123_000100.CXF", Fixture("A123_000100.CXF"));
    folder.Write("A123_000100.SUP", Fixture("A123_000100.SUP"));
    // A folder under the log's name makes every log write fail.
    std::filesystem::create_directory(folder.Path("Scrutel.log"));
    CCxfValidator validator("");
    // The map still passes, and the folder is left as it was.
    EXPECT_EQ(validator.ValidateMap(folder.Path("A123_000100.CXF")), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("Scrutel.log")));
}

// Formal faults of the records, and the values just inside each limit.
TEST(CxfValidator, ValueLimits)
{
    // A road BORDO S1 with one ring, its centroid at the origin and the given height and angle.
    auto road = [](const std::string& height, const std::string& angle, sheet::Ring ring = Square(0, 0, 1, 1)) {
        return RecordOf(Bordo{"S1", {ring}, {0, 0}, height, angle});
    };
    struct Case {
        const char* what;
        std::vector<std::string> record;
        Log entries;
    };
    // Each limit is included: heights 12 to 25, angles -3.1416 to 6.2832, a vertex at (-200000,
    // 6000000), TESTO of 1 to 40 characters with height 12 to 90, SIMBOLO 1 to 20, FIDUCIALE 0 to
    // 99 and LINEA type 1 to 35.
    const Case cases[] = {
        {"heights 12 and 25", sheet::Join({road("12", "0"), road("25", "0")}), {}},
        {"height 11", road("11", "0"), {"Codice area S1 non a specifica - Altezza: 11"}},
        {"height 26", road("26", "0"), {"Codice area S1 non a specifica - Altezza: 26"}},
        {"angles at the limits", sheet::Join({road("15", "-3.1416"), road("15", "6.2832")}), {}},
        {"angle below", road("15", "-3.14161"), {"Codice area S1 non a specifica - Angolo:   -3.14161"}},
        {"angle above", road("15", "6.28321"), {"Codice area S1 non a specifica - Angolo:    6.28321"}},
        {"coordinates at the limits", road("15", "0", {{-200000.0, 6000000.0}}), {}},
        {"coordinates outside",
         road("15", "0", {{-200000.001, 6000000.001}}),
         {"Area S1 con vertice fuori range -200000.00100", "Area S1 con vertice fuori range 6000000.00100"}},
        {"values that are not numbers",
         sheet::Join({road("15", "nan", {{std::nan(""), 0}}), {"TESTO", "T", "12", "-nan", "0", "0"}}),
         {"Codice area S1 non a specifica - Angolo:        nan", "Area S1 con vertice fuori range        nan",
          "TESTO T non a specifica - Inclinazione:       -nan"}},
        {"code of 11 other than the title",
         RecordOf(Bordo{"A123_000101", {}}),
         {"Codice area A123_000101 non a specifica - Lunghezza: 11"}},
        {"code of 12", RecordOf(Bordo{"A123_0001001", {}}), {"Codice area A123_0001001 non a specifica - Lunghezza: 12"}},
        {"good TESTO", {"TESTO", std::string(40, 'T'), "12", "0", "0", "0", "TESTO\\", "T", "90", "6.2832", "0", "0"}, {}},
        {"TESTO faults",
         {"TESTO", "", "11", "-3.2", "0", "0", "TESTO\\", std::string(41, 'T'), "91", "0", "0", "0"},
         {"TESTO  non a specifica - Lunghezza: 0", "TESTO  non a specifica - Altezza: 11",
          "TESTO  non a specifica - Inclinazione:   -3.20000",
          "TESTO " + std::string(41, 'T') + " non a specifica - Lunghezza: 41",
          "TESTO " + std::string(41, 'T') + " non a specifica - Altezza: 91"}},
        {"SIMBOLO, FIDUCIALE, LINEA inside",
         {"SIMBOLO", "1", "0", "0", "0", "SIMBOLO\\", "20", "0", "0", "0", "FIDUCIALE", "0", "1", "0", "0", "0", "0",
          "FIDUCIALE\\", "99", "1", "0", "0", "0", "0", "LINEA", "1", "0", "LINEA\\", "35", "1", "0", "0"},
         {}},
        {"SIMBOLO, FIDUCIALE, LINEA outside",
         {"SIMBOLO", "0", "0", "0", "0", "SIMBOLO\\", "21", "0", "0", "0", "FIDUCIALE", "-1", "1", "0", "0", "0", "0",
          "FIDUCIALE\\", "100", "1", "0", "0", "0", "0", "LINEA", "0", "0", "LINEA\\", "36", "-4"},
         {"SIMBOLO 0 non a specifica", "SIMBOLO 21 non a specifica", "FIDUCIALE -1 non a specifica",
          "FIDUCIALE 100 non a specifica", "LINEA non a specifica - Tipo : 0", "LINEA non a specifica - Tipo : 36"}},
        {"lower-case keyword and LIBRETTO passed over",
         {"bordo", "0", "LIBRETTO", "SIMBOLO 5", "RIFERIMENTO_RASTER", "LIBRETTO\\", "SIMBOLO", "21", "0", "0", "0"},
         {"SIMBOLO 21 non a specifica"}},
        {"LINEA vertices are values", {"LINEA", "1", "2", "SIMBOLO", "0", "TESTO", "0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListEntries(Validate(sheet::Sheet(kTitle, c.record), "").log), c.entries);
    }
}

TEST(CxfValidator, BorderClasses)
{
    // count points at the MapTotals counter that the code should raise.
    struct Case {
        const char* code;
        int MapTotals::*count;  // null: no class
    };
    // The table fixes each class code by code: S12 is a road but S, SVI1 and strada1 are parcels,
    // AB12 is water, the codes ending in + are buildings, the title is an island, and another
    // 11-character code gets no class.
    const Case cases[] = {
        {"A", &MapTotals::parcelCount},      {"S", &MapTotals::parcelCount},     {"ALLX", &MapTotals::parcelCount},
        {"AB12", &MapTotals::waterCount},    {"SVI1", &MapTotals::parcelCount},  {"S12", &MapTotals::roadCount},
        {"+", &MapTotals::buildingCount},    {"", &MapTotals::parcelCount},      {"strada1", &MapTotals::parcelCount},
        {"A123_00010+", &MapTotals::buildingCount}, {"A123_000100", &MapTotals::islandCount},
        {"A123_000101", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // An outer ring and an island, which together give the 20 coordinates of a classified
        // border.
        Bordo record{c.code, {Square(0, 0, 1, 1), Square(0, 0, 0.5, 0.5)}};
        MapTotals totals = Validate(sheet::Sheet(kTitle, RecordOf(record)), "").totals;
        for (int MapTotals::*count : {&MapTotals::parcelCount, &MapTotals::waterCount, &MapTotals::roadCount,
                                      &MapTotals::buildingCount, &MapTotals::islandCount})
            EXPECT_EQ(totals.*count, count == c.count ? 1 : 0);
        // An unclassified border's rings add no coordinates.
        EXPECT_EQ(totals.coordinateCount, c.count ? 20 : 0);
    }
}

TEST(CxfValidator, BuildingsAreCheckedAgainstTheirParcel)
{
    const sheet::Ring parcel = Square(0, 0, 100, 100);
    const sheet::Ring yard = Square(40, 40, 60, 60);
    struct Case {
        const char* what;
        std::vector<Bordo> records;
        Log entries;
    };
    // A building is a BORDO whose code is its parcel's plus '+', with a centroid. It passes only
    // strictly inside the parcel's outer ring and outside its islands, wherever the parcel record
    // falls. Findings for one parcel come in order of north then east, unreferenced buildings in
    // order of code, and a 12-character building code is refused yet still reported as
    // unreferenced.
    const Case cases[] = {
        {"inside", {{"123+", {}, {10, 10}}, {"123", {parcel}}}, {}},
        {"stored before or after its parcel", {{"123", {parcel}}, {"123+", {}, {10, 10}}}, {}},
        {"outside", {{"123+", {}, {110, 5}}, {"123", {parcel}}},
         {"Fabbricato esterno alla particella 123 (est=110.000,nord=5.000)"}},
        {"on the boundary", {{"123+", {}, {100, 5}}, {"123", {parcel}}},
         {"Fabbricato esterno alla particella 123 (est=100.000,nord=5.000)"}},
        {"in the parcel's island", {{"123+", {}, {50, 50}}, {"123", {parcel, yard}}},
         {"Fabbricato esterno alla particella 123 (est=50.000,nord=50.000)"}},
        {"two, in order of their north then east",
         {{"123+", {}, {160, 30}}, {"123+", {}, {170, 20}}, {"123", {parcel}}},
         {"Fabbricato esterno alla particella 123 (est=170.000,nord=20.000)",
          "Fabbricato esterno alla particella 123 (est=160.000,nord=30.000)"}},
        {"no parcel", {{"999+", {}, {1, 1}}, {"1+", {}, {1, 1}}},
         {"Fabbricato 1 non riferito a particella di questa mappa",
          "Fabbricato 999 non riferito a particella di questa mappa"}},
        {"12 characters", {{"A123_000100+", {}}, {"A123_000100", {parcel}}},
         {"Codice area A123_000100+ non a specifica - Lunghezza: 12",
          "Fabbricato A123_000100 non riferito a particella di questa mappa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> records;
        for (const Bordo& b : c.records)
            records.push_back(RecordOf(b));
        // The records of each case make one sheet, and only the list entries are compared.
        EXPECT_EQ(ListEntries(Validate(sheet::Sheet(kTitle, sheet::Join(records)), "").log), c.entries);
    }
}

// One parcel 123 measured as a 10 m high rectangle of the given width.
TEST(CxfValidator, ParcelAreaChoosesItsSupLine)
{
    struct Case {
        double width;
        std::vector<std::string> sup;
        Log lines;
    };
    // Several lines for one code pass when any of them is close enough, in either order. 123.4
    // passes against 124 but not against 125, 149.6 passes against 150, and 160 fails against
    // both. A leading indent is accepted, but not the short "123  150" layout or the code written
    // 0123.
    const Case cases[] = {
        {14.96, {"123       120", "123       150"}, {}},
        {16, {"123       120", "123       150"}, {"    Particella 123: area da CXF: 160, area da SUP: 150"}},
        {14.96, {"123       150", "123       120"}, {}},
        {12.34, {"123       124"}, {}},
        {12.34, {"123       125"}, {"    Particella 123: area da CXF: 123, area da SUP: 125"}},
        {15, {"  123       150"}, {}},
        {15, {"123  150"}, {"    Particella 123 non trovata nel file SUP!"}},
        {15, {"N.PARTIC 1", "0123      150"}, {"    Particella 123 non trovata nel file SUP!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sup.front());
        // The CXF area is width times 10, such as 149.6 for 14.96.
        Bordo parcel{"123", {Square(0, 0, c.width, 10)}};
        Outcome outcome = Validate(sheet::Sheet(kTitle, RecordOf(parcel)), sheet::Lines(c.sup));
        // Only the per-parcel lines are compared, not the summary.
        EXPECT_EQ(LinesStartingWith(outcome.log, "    Particella "), c.lines);
    }
}

TEST(CxfValidator, SummaryFigures)
{
    // One parcel of 15 by 10, so a SUP count of 1 matches.
    const std::string cxf = sheet::Sheet(kTitle, RecordOf(Bordo{"123", {Square(0, 0, 15, 10)}}));
    struct Case {
        std::vector<std::string> sup;
        Log counts;
    };
    const Log oneMore = {"    Num. Particelle da CXF:           1, da SUP:           0, diff.:           1"};
    // The count after N.PARTIC is read with or without spaces, while = or : makes it read as 0.
    // With two such lines the last one counts. The difference from -2147483648 comes out as
    // 2147483649, beyond the int range, without wrapping.
    const Case cases[] = {
        {{"N.PARTIC1"}, {}},
        {{"N.PARTIC    1"}, {}},
        {{"N.PARTIC=1"}, oneMore},
        {{"N.PARTIC: 1"}, oneMore},
        {{"N.PARTIC 5", "N.PARTIC 1"}, {}},
        {{"N.PARTIC 1", "N.PARTIC 5"}, {"    Num. Particelle da CXF:           1, da SUP:           5, diff.:          -4"}},
        {{"N.PARTIC -2147483648"},
         {"    Num. Particelle da CXF:           1, da SUP: -2147483648, diff.:  2147483649"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sup.back());
        EXPECT_EQ(LinesStartingWith(Validate(cxf, sheet::Lines(c.sup)).log, "    Num. "), c.counts);
    }
}

TEST(CxfValidator, SupWithoutSummaryReportsEveryFigure)
{
    // The SUP file has only parcel lines, which match, so each count and area is compared against
    // 0 and every figure is reported.
    Outcome outcome = Validate(Fixture("A123_000100.CXF"), "1          2400\r\n2          2500\r\n");
    EXPECT_EQ(outcome.log,
              WholeLog({"    Num. Particelle da CXF:           2, da SUP:           0, diff.:           2",
                        "    Num. Fabbricati da CXF:           1, da SUP:           0, diff.:           1",
                        "    Num. Strade     da CXF:           1, da SUP:           0, diff.:           1",
                        "    Num. Acque      da CXF:           1, da SUP:           0, diff.:           1",
                        "    Num. Svil-All   da CXF:           1, da SUP:           0, diff.:           1",
                        "    Area Particelle da CXF:        4900, da SUP:           0, diff.:    4900.000",
                        "    Area Fabbricati da CXF:         100, da SUP:           0, diff.:     100.000",
                        "    Area Strade     da CXF:        2500, da SUP:           0, diff.:    2500.000",
                        "    Area Acque      da CXF:        2500, da SUP:           0, diff.:    2500.000",
                        "    Area Svil-All   da CXF:         100, da SUP:           0, diff.:     100.000",
                        "    Area Totale     da CXF:       10000, da SUP:           0, diff.:   10000.000",
                        "    Area Confine    da CXF:       10000, da SUP:           0, diff.:   10000.000"},
                       false));
}

TEST(CxfValidator, NegativeAreasAndBalance)
{
    // A parcel whose island is larger than its outer ring measures -2.7.
    Bordo odd{"123", {Square(0, 0, 1, 1), Square(0, 0, 3.7, 1)}};
    // -2.7 against a SUP value of -3 gives no parcel finding, so the close-match test holds for
    // negative areas too.
    Outcome negative = Validate(sheet::Sheet(kTitle, RecordOf(odd)), "123       -3\r\n");
    // The integer column shows -2 where the difference column shows -2.700.
    EXPECT_EQ(LinesStartingWith(negative.log, "    Area Particelle "),
              Log{"    Area Particelle da CXF:          -2, da SUP:           0, diff.:      -2.700"});
    EXPECT_TRUE(LinesStartingWith(negative.log, "    Particella").empty());

    // Borders 100, parcels 95: a balance of -5.0 gives no balance line.
    const std::string cxf = sheet::Sheet(
        kTitle, sheet::Join({RecordOf(Bordo{kTitle, {Square(0, 0, 10, 10)}}), RecordOf(Bordo{"1", {Square(0, 0, 9.5, 10)}})}));
    // PARTIC, TOTALE and CONFINE match their CXF figures, leaving only the balance line, and the
    // map still fails.
    Outcome balance = Validate(cxf, sheet::Lines({"N.PARTIC 1", "PARTIC 95", "TOTALE 95", "CONFINE 100", "1         95"}));
    EXPECT_EQ(balance.log,
              WholeLog({"    Area Sbilancio  da CXF:          -4, da SUP:           0, diff.:      -5.000"}, false));
}

// Counts that do not fit the record or the file: the pass reads no further
// than the file and ends.
TEST(CxfValidator, RingCountsThatDoNotFit)
{
    struct Case {
        const char* what;
        std::vector<std::string> record;
        int coordinates;
    };
    // Negative counts, islands above the total, and counts up to the int extremes for BORDO and
    // LINEA.
    const Case cases[] = {
        {"negative islands and vertices", {"BORDO", "1", "15", "0", "0", "0", "0", "0", "-3", "-5", "1", "2"}, 0},
        {"islands above the total", {"BORDO", "1", "15", "0", "0", "0", "0", "0", "2", "2", "5", "5", "0", "0", "1", "1"}, 4},
        {"total far beyond the file", {"BORDO", "1", "15", "0", "0", "0", "0", "0", "0", "2147483647", "0", "0"}, 3},
        {"islands far beyond the file", {"BORDO", "1", "15", "0", "0", "0", "0", "0", "2147483647", "4", "1"}, 0},
        {"border far beyond the file", {"BORDO", kTitle, "15", "0", "0", "0", "0", "0", "1", "2147483647", "-2147483648"}, 1},
        {"LINEA far beyond the file", {"LINEA", "1", "2147483647", "0"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome = Validate(sheet::Sheet(kTitle, c.record), "");
        // Only the coordinates actually read count, before the counts ran out or the file ended.
        EXPECT_EQ(outcome.totals.coordinateCount, c.coordinates);
        EXPECT_TRUE(outcome.log.back().starts_with("Validazione terminata con "));
    }
}

// Every line of a good sheet replaced in turn by hostile values: each run
// must end with its closing line (the sanitizers watch the reads).
TEST(CxfValidator, HostileValuesNeverBreakTheRun)
{
    const std::string clean = Fixture("A123_000100.CXF");
    const std::string sup = Fixture("A123_000100.SUP");
    std::vector<std::string> lines;
    // Splits the fixture into its lines at each CR LF.
    for (std::size_t start = 0; start < clean.size();) {
        std::size_t end = clean.find("\r\n", start);
        lines.push_back(clean.substr(start, end - start));
        start = end + 2;
    }
    ScratchFolder folder;
    // Negative, the int extremes, not a number, empty, a record keyword and the title: values that
    // a count, a coordinate or a code must survive.
    const char* hostile[] = {"-1", "2147483647", "-2147483648", "nan", "", "BORDO", "A123_000100"};
    // The first three lines, the header, stay as they are, so every run gets past it into the
    // records.
    for (std::size_t i = 3; i < lines.size(); ++i)
        for (const char* value : hostile) {
            std::vector<std::string> changed = lines;
            changed[i] = value;
            // One folder serves every run, and ValidateIn clears its log each time.
            Outcome outcome = ValidateIn(folder, sheet::Lines(changed), sup);
            // ASSERT stops the test when nothing was logged, since back() on an empty log would be
            // undefined.
            ASSERT_FALSE(outcome.log.empty());
            EXPECT_TRUE(outcome.log.back().starts_with("Validazione terminata con ")) << i << ": " << value;
        }
}

}  // namespace
