/*
 * Drives ShapefileRun end to end over CXF maps written into a test prefix, with a scripted dialog
 * standing in for the user, and reads the written layers back to check rows, coordinates and
 * folders. Each test builds map text with Cxf and Bordo and stores it through Map, which appends
 * the EOF line. It then calls Run, which converts the listed files with a fresh
 * CadastralShpConversion and returns the dialog so its messages and selections can be checked.
 * Answer::Ok to the layout question gives one set at the Shape folder's top, and Answer::Cancel
 * gives one folder per map; Layer, RowsOf and Column read either place afterwards.
 */
#include "converter/shapefile_run.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "converter/cadastral_shp_conversion.h"
#include "converter/shapefile_readback_test.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using testing::ReadBack;
using Rows = std::vector<std::vector<std::string>>;

// The layout question's text; the tests expect it as the first message of every run that has files
// listed.
constexpr const char* kQuestion = "Creo un unico file Shape o Annulla per files singoli";
// The closing message of a run in which every map was converted; a run with failures ends instead
// with a list of the failed maps, each with its reason.
constexpr const char* kDone = "\nEsportazione files avvenuta !!!";

// The dialog's list and message boxes, with the user's replies to the layout question.
class ScriptedUi : public BatchUi {
public:
    // files stands for the dialog's list, in order; replies are handed out front first, one per
    // question that offers a choice.
    ScriptedUi(std::vector<std::string> files, std::deque<Answer> replies)
        : files_(std::move(files)), replies_(std::move(replies)) {}

    int FileCount() const override { return static_cast<int>(files_.size()); }
    std::string FileName(int index) const override { return files_.at(static_cast<std::size_t>(index)); }
    void SelectFile(int index) override { selected.push_back(index); }
    // Every text is recorded. An Ok-only box, or a question asked after the replies have run out,
    // is answered Ok, so a test that gives one reply gets Ok for any later choice.
    Answer Ask(const std::string& text, Buttons buttons) override {
        messages.push_back(text);
        if (buttons == Buttons::Ok || replies_.empty()) return Answer::Ok;
        const Answer reply = replies_.front();
        replies_.pop_front();
        return reply;
    }

    // The list indexes the run selected, in the order it selected them.
    std::vector<int> selected;
    std::vector<std::string> messages;

private:
    std::vector<std::string> files_;
    std::deque<Answer> replies_;
};

// CXF lines, each ended by CR LF.
std::string Cxf(std::initializer_list<std::string_view> lines) {
    // A line holding its own CR or NUL is passed through as it is, which the damaged-map cases
    // rely on.
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// A BORDO of `vertices` vertices and no islands, numbered from x0.
std::string Bordo(std::string_view code, int vertices, int x0 = 0) {
    // After the code come the two values the parcel rows end with (10 and 0), four more numbers,
    // the island count 0 and the vertex count. Vertex i is (x0 + i, -i), so Bordo("7", 3) gives
    // (0,0), (1,-1) and (2,-2).
    std::string text = Cxf({"BORDO", code, "10", "0", "1", "2", "3", "4", "0", std::to_string(vertices)});
    for (int i = 0; i < vertices; ++i) text += Cxf({std::to_string(x0 + i), std::to_string(-i)});
    return text;
}

// The tests expect this sheet code, A123_0015A0, to reach every row as A123, 15, A and 0 in fields
// 0, 1, 3 and 4, with the leading zeros of 0015 dropped.
const std::string kHeaderA = Cxf({"MAPPA", "A123_0015A0", "1000"});

class ShapefileRunTest : public win::testing::TestPrefix {
protected:
    // Both folders the run reads from and writes to are made for each test, so the Shape folder
    // starts empty.
    void SetUp() override {
        TestPrefix::SetUp();
        MakeFolder("Parcelio/FromConvert");
        MakeFolder("Parcelio/ToConvert/Shape");
    }

    // A map, whole to its EOF line.
    void Map(const std::string& name, const std::string& text) const {
        MakeFile("Parcelio/FromConvert/" + name, text + Cxf({"EOF"}));
    }

    // A fresh conversion per call, so nothing carries from one Run to the next except the files on
    // disk.
    ScriptedUi Run(std::vector<std::string> files, std::deque<Answer> replies) {
        ScriptedUi ui(std::move(files), std::move(replies));
        CadastralShpConversion conversion;
        ShapefileRun(conversion, ui).Run();
        return ui;
    }

    // An empty folder reads the single set at the Shape folder's top; any other value reads the
    // layer in that per-map folder. ReadBack is given the base path without an extension.
    testing::ReadLayer Layer(const std::string& layer, const std::string& folder = "") const {
        return ReadBack(OnC("Parcelio/ToConvert/Shape/" + (folder.empty() ? "" : folder + "/") + layer));
    }

    Rows RowsOf(const std::string& layer, const std::string& folder = "") const {
        Rows rows;
        for (const auto& feature : Layer(layer, folder).features) rows.push_back(feature.row);
        return rows;
    }

    // Takes one field of every row of a single-set layer, in row order.
    std::vector<std::string> Column(const std::string& layer, std::size_t field) const {
        std::vector<std::string> values;
        for (const auto& row : RowsOf(layer)) values.push_back(row.at(field));
        return values;
    }
};

// With nothing listed, the run shows only one message, asks no layout question and writes nothing.
TEST_F(ShapefileRunTest, AnEmptyListOnlySaysSo) {
    const ScriptedUi ui = Run({}, {});
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Nessun file CXF autorizzato per la conversione !!!"});
    EXPECT_TRUE(std::filesystem::is_empty(OnC("Parcelio/ToConvert/Shape")));
}

TEST_F(ShapefileRunTest, EveryRecordKindBecomesItsFeature) {
    // A border coded " 1 2 " with two islands of 4 and 5 vertices and 19 vertices in all. The
    // outer ring has 19 - 4 - 5 = 10 vertices, so the parts start at 0, 10 and 14.
    std::string map = kHeaderA +
                      Cxf({"BORDO", " 1 2 ", "25", "1.5708", "10.0", "20.0", "11.0", "21.0", "2", "19", "4", "5"});
    // Vertex i is (100 + i + 0.5, 200 + i), so x[10] is 110.5 and y[18] is 218; the space before
    // each y must be read past.
    for (int i = 0; i < 19; ++i) map += Cxf({std::to_string(100 + i) + ".5", " " + std::to_string(200 + i)});
    // Record names ending in a backslash are read as their plain kind, and values are trimmed, as
    // "  VIA ROMA  " and " 20" show in the rows. The second LINEA has no vertices and ends just
    // before EOF.
    map += Cxf({"TESTO\\", "  VIA ROMA  ", " 20", "0.5 ", "300.5", "400.25",
                "SIMBOLO", " 3", "0.75", "50", "60",
                "FIDUCIALE\\", "12", " 7", "70", "80", "71", "81",
                "LINEA", "05", "2", "1", "2", "3", "4",
                "LINEA\\", "abc", "0", "EOF"});
    Map("A123_0015A0.cxf", map);

    // A single reply, Ok, answers the layout question, so one set is written at the Shape folder's
    // top.
    const ScriptedUi ui = Run({"A123_0015A0.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
    EXPECT_EQ(ui.selected, std::vector<int>{0});

    const auto parcels = Layer("particelle");
    ASSERT_EQ(parcels.features.size(), 1u);
    // The border code loses its inner spaces (" 1 2 " gives "12"), and the record's 25 and 1.5708
    // become the last two fields.
    EXPECT_EQ(parcels.features[0].row,
              (std::vector<std::string>{"A123", "15", "12", "A", "0", "PARTICELLE", "25", "1.5708"}));
    EXPECT_EQ(parcels.features[0].partStarts, (std::vector<int>{0, 10, 14}));
    ASSERT_EQ(parcels.features[0].x.size(), 19u);
    EXPECT_EQ(parcels.features[0].x[10], 110.5);
    EXPECT_EQ(parcels.features[0].y[18], 218);

    EXPECT_EQ(RowsOf("testi"), (Rows{{"A123", "15", "VIA ROMA", "A", "0", "TESTI", "20", "0.5"}}));
    EXPECT_EQ(Layer("testi").features[0].x, std::vector<double>{300.5});
    EXPECT_EQ(Layer("testi").features[0].y, std::vector<double>{400.25});
    // A symbol keeps its code in field 2 and puts its 0.75 in the last field, with 0.00 before it.
    EXPECT_EQ(RowsOf("simboli"), (Rows{{"A123", "15", "3", "A", "0", "SIMBOLI", "0.00", "0.75"}}));
    // Of the fiducial's values, the second (7) is the code and its point's x comes from the first
    // pair's 70; its row is tagged TESTI.
    EXPECT_EQ(RowsOf("fiduciali"), (Rows{{"A123", "15", "7", "A", "0", "TESTI", "0.00", "0.00"}}));
    EXPECT_EQ(Layer("fiduciali").features[0].x, std::vector<double>{70});
    // The line code 05 gives DASHED and abc gives CONTINUOUS, and each code is also kept as
    // written in the last field.
    EXPECT_EQ(RowsOf("lineeVarie"), (Rows{{"A123", "15", "DASHED", "A", "0", "LINEE VARIE", "VARIE", "05"},
                                          {"A123", "15", "CONTINUOUS", "A", "0", "LINEE VARIE", "VARIE", "abc"}}));
    const auto lines = Layer("lineeVarie");
    EXPECT_EQ(lines.features[0].x, (std::vector<double>{1, 3}));
    EXPECT_EQ(lines.features[0].y, (std::vector<double>{2, 4}));
    EXPECT_TRUE(lines.features[1].x.empty());
    // The remaining layers are still created, only without rows.
    for (const char* empty : {"foglio", "strade", "acque", "fabbricati"}) EXPECT_EQ(Layer(empty).rowCount, 0) << empty;
}

TEST_F(ShapefileRunTest, OneSetTakesTheMapsInListOrderAndKeepsSheetValuesAcrossThem) {
    // In A, the border coded as the sheet code goes to foglio, STRADA 12 goes to strades as
    // STRADA12, and 123+ goes to fabbricati; the uncoded border follows the border before it into
    // fabbricati.
    Map("A.cxf", kHeaderA + Bordo("A123_0015A0", 4) + Bordo("STRADA 12", 4) + Bordo("123+", 4) + Bordo("", 4));
    // No header: the sheet values and the class of the map before hold.
    Map("B.cxf", Bordo("", 3) + Bordo("A123_0015A0X", 3) + Bordo("7", 3));
    // C's own header switches the values to B456, 2, B and 1, so A123_0015A0 is no longer the
    // sheet code and becomes a parcel, while ACQUA3 goes to acque.
    Map("C.cxf", Cxf({"MAPPA", "B456_0002B1", "2000"}) + Bordo("ACQUA3", 3) + Bordo("A123_0015A0", 3));

    const ScriptedUi ui = Run({"A.cxf", "B.cxf", "C.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
    EXPECT_EQ(ui.selected, (std::vector<int>{0, 1, 2}));
    // foglio holds A's sheet border and B's A123_0015A0X, and fabbricati holds A's 123+ and
    // uncoded border together with B's first, uncoded one.
    EXPECT_EQ(Column("foglio", 2), (std::vector<std::string>{"A123_0015A0", "A123_0015A0X"}));
    EXPECT_EQ(Column("strade", 2), std::vector<std::string>{"STRADA12"});
    EXPECT_EQ(Column("fabbricati", 2), (std::vector<std::string>{"123+", "", ""}));
    // B's parcel 7 carries A's header values, and C's parcel carries C's own.
    EXPECT_EQ(RowsOf("particelle"), (Rows{{"A123", "15", "7", "A", "0", "PARTICELLE", "10", "0"},
                                          {"B456", "2", "A123_0015A0", "B", "1", "PARTICELLE", "10", "0"}}));
    EXPECT_EQ(Column("acque", 0), std::vector<std::string>{"B456"});
}

TEST_F(ShapefileRunTest, PerMapFoldersAreNamedByBaseNameAndReplacedOnlyForTheMapsConverted) {
    // The test expects A123_0015AC.cxf to go to folder A123_0015A, and b.CXF, with its upper-case
    // extension, to go to folder b.
    Map("A123_0015AC.cxf", kHeaderA + Bordo("1", 3));
    Map("b.CXF", kHeaderA + Bordo("2", 3));
    // A file of no set, placed in a folder a map will use; the conversion must leave it untouched.
    MakeFile("Parcelio/ToConvert/Shape/A123_0015A/keep.txt", "mine");

    // Cancel asks for per-map folders.
    ScriptedUi ui = Run({"A123_0015AC.cxf", "b.CXF"}, {Answer::Cancel});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
    EXPECT_EQ(RowsOf("particelle", "A123_0015A").size(), 1u);
    EXPECT_EQ(Column("particelle", 2).size(), 0u);   // nothing in the single-set place
    EXPECT_EQ(win::testing::Contents(OnC("Parcelio/ToConvert/Shape/A123_0015A/keep.txt")), "mine");
    EXPECT_EQ(Layer("particelle", "b").features.at(0).row.at(2), "2");

    // b.CXF gains a second parcel and is converted alone. Its folder is replaced and holds two
    // rows, not three, while A123_0015A keeps its one row.
    Map("b.CXF", kHeaderA + Bordo("3", 3) + Bordo("4", 3));
    ui = Run({"b.CXF"}, {Answer::Cancel});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
    EXPECT_EQ(RowsOf("particelle", "b").size(), 2u);
    EXPECT_EQ(RowsOf("particelle", "A123_0015A").size(), 1u);
}

// A per-map folder is one folder under the set's own, taken by one map of a
// run: a later map whose name gives the same folder (in any case), or no
// folder at all, is named and leaves the first map's set as it was.
TEST_F(ShapefileRunTest, PerMapFoldersThatClashOrAreNoFolderAreNamedAndSkipped) {
    Map("A123_0016AC.cxf", kHeaderA + Bordo("1", 3));
    Map("A123_0016AF.cxf", kHeaderA + Bordo("2", 3));
    Map("a123_0016a.CXF", kHeaderA + Bordo("3", 3));
    Map("cxf.cxf", kHeaderA + Bordo("4", 3));
    Map("sub/B.cxf", kHeaderA + Bordo("5", 3));   // listed as "sub\B.cxf": a name holding a separator

    // Only the first map of each folder is converted. A123_0016AF.cxf, a123_0016a.CXF, cxf.cxf and
    // sub\B.cxf are reported with their reasons, in list order.
    const ScriptedUi ui =
        Run({"A123_0016AC.cxf", "A123_0016AF.cxf", "a123_0016a.CXF", "cxf.cxf", "sub\\B.cxf"}, {Answer::Cancel});
    EXPECT_EQ(ui.messages.back(), "\nEsportazione files non riuscita per:"
                                  "\nA123_0016AF.cxf (cartella A123_0016A già usata per A123_0016AC.cxf)"
                                  "\na123_0016a.CXF (cartella A123_0016A già usata per A123_0016AC.cxf)"
                                  "\ncxf.cxf (il nome del file non dà un nome di cartella)"
                                  "\nsub\\B.cxf (il nome del file non dà un nome di cartella) !!!");
    EXPECT_EQ(Layer("particelle", "A123_0016A").features.at(0).row.at(2), "1");
    EXPECT_EQ(Layer("particelle").rowCount, 0);   // nothing in the single set's place
    std::size_t entries = 0;
    // Counts the entries in the Shape folder. Only A123_0016A is there, so neither a single set
    // nor any other folder was written.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(OnC("Parcelio/ToConvert/Shape"))) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ShapefileRunTest, ConvertingAgainReplacesTheSingleSetAndAsksAgain) {
    Map("A.cxf", kHeaderA + Bordo("1", 3));
    // Each of the two runs asks the layout question, and the second replaces the first set,
    // leaving one parcel row rather than two.
    for (int run = 0; run < 2; ++run) {
        const ScriptedUi ui = Run({"A.cxf"}, {Answer::Ok});
        EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
    }
    EXPECT_EQ(RowsOf("particelle").size(), 1u);
}

TEST_F(ShapefileRunTest, AFirstMapWithoutHeaderAndAFirstBorderWithoutCode) {
    // With no sheet code, every coded border that is not a building is the sheet border.
    Map("A.cxf", Bordo(" ", 3) + Bordo("", 3) + Bordo("9", 3) + Bordo("", 3));
    const ScriptedUi ui = Run({"A.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages.back(), kDone);
    EXPECT_EQ(RowsOf("particelle"), (Rows{{"", "", "", "", "", "PARTICELLE", "10", "0"},
                                          {"", "", "", "", "", "PARTICELLE", "10", "0"}}));
    EXPECT_EQ(Column("foglio", 2), (std::vector<std::string>{"9", ""}));
}

TEST_F(ShapefileRunTest, FeaturesBeyondTheBufferCapacityAreWrittenWhole) {
    // A line of 12,000 vertices at (i, 1), so the last x is 11999.
    std::string map = kHeaderA + Cxf({"LINEA", "1", "12000"});
    for (int i = 0; i < 12000; ++i) map += Cxf({std::to_string(i), "1"});
    // 10,000 islands of one vertex each around an outer ring of 4.
    map += Cxf({"BORDO", "5", "1", "0", "0", "0", "0", "0", "10000", "10004"});
    // The island size lines all come first, and the vertices follow after them.
    for (int i = 0; i < 10000; ++i) map += Cxf({"1"});
    for (int i = 0; i < 10004; ++i) map += Cxf({std::to_string(i), "2"});
    Map("A.cxf", map);

    Run({"A.cxf"}, {Answer::Ok});
    const auto lines = Layer("lineeVarie");
    ASSERT_EQ(lines.features.size(), 1u);
    ASSERT_EQ(lines.features[0].x.size(), 12000u);
    EXPECT_EQ(lines.features[0].x.back(), 11999);
    const auto parcels = Layer("particelle");
    ASSERT_EQ(parcels.features.size(), 1u);
    ASSERT_EQ(parcels.features[0].partStarts.size(), 10001u);
    EXPECT_EQ(parcels.features[0].partStarts[1], 4);
    EXPECT_EQ(parcels.features[0].partStarts.back(), 10003);
    EXPECT_EQ(parcels.features[0].x.back(), 10003);
}

TEST_F(ShapefileRunTest, IslandsAboveTheTotalGiveOneRingAndTheNextRecordIsReadInStep) {
    // Two islands of 3 vertices each exceed the total of 4, so the test expects one ring of all 4
    // vertices. Both island size lines are still consumed, so the TESTO after the vertices is read
    // as a record.
    Map("A.cxf", kHeaderA + Cxf({"BORDO", "5", "1", "0", "0", "0", "0", "0", "2", "4", "3", "3",
                                 "1", "1", "2", "2", "3", "3", "4", "4",
                                 "TESTO", "after", "1", "0", "9", "9"}));
    const ScriptedUi ui = Run({"A.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages.back(), kDone);
    const auto parcels = Layer("particelle");
    ASSERT_EQ(parcels.features.size(), 1u);
    EXPECT_EQ(parcels.features[0].partStarts, std::vector<int>{0});
    EXPECT_EQ(parcels.features[0].x, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(Column("testi", 2), std::vector<std::string>{"after"});
}

// A damaged map is named with its fault and leaves nothing of itself: the
// single set and the per-map folders come out byte for byte as from the
// other maps alone (so the map without header after it takes the values and
// the class of the map before the damaged one), and an earlier file in the
// damaged map's own folder, or an earlier single set, stays as it was.
TEST_F(ShapefileRunTest, DamagedMapsAreNamedAndLeaveEverySetAsTheOtherMapsAlone) {
    // A has a header, a street border and a text; E follows it without a header and must take A's
    // values as if B were not listed.
    Map("A.cxf", kHeaderA + Bordo("STRADA 1", 4) + Cxf({"TESTO", "a", "1", "0", "5", "6"}));
    // E's border starts at x 50 and is uncoded, so it takes the class of the border before it,
    // which must not be B's.
    Map("E.cxf", Bordo("", 3, 50) + Cxf({"TESTO", "c", "1", "0", "7", "8"}));
    // Values and a class that must not reach E.cxf, and features in the set.
    const std::string b = Cxf({"MAPPA", "B456_0002B1", "2000"}) + Bordo("ACQUA 2", 3, 900) +
                          Cxf({"SIMBOLO", "3", "0", "1e6", "-1e6"});
    // A text at (x, 2), with the values 1 and 0 before its point.
    const auto testo = [](std::string_view text, std::string_view x) { return Cxf({"TESTO", text, "1", "0", x, "2"}); };
    // A two-vertex line with code 1, from (1, 2) to (x, 4): the damage sits in the second vertex's
    // x.
    const auto line = [](std::string_view x) { return Cxf({"LINEA", "1", "2", "1", "2", x, "4"}); };
    // Each case holds B's map text, the reason the closing message must give, and whether Map
    // appends the EOF line.
    const struct {
        const char* what;
        std::string map;
        const char* reason;
        bool whole = true;   // ended by its EOF line
    } cases[] = {
        {"a vertex X abc", b + line("abc"), "coordinata non numerica"},
        {"a vertex X inf", b + line("inf"), "coordinata non numerica"},
        {"a text point that is no number", b + testo("t", "12.5m"), "coordinata non numerica"},
        {"a NUL in a vertex", b + line(std::string("2034\0.703", 9)), "carattere NUL dentro un valore"},
        {"a vertex beyond a double", b + line("1e999"), "coordinata non rappresentabile"},
        {"a 109-character vertex line", b + line(std::string(109, '1')), "riga più lunga di 98 caratteri"},
        {"a 120-character text", b + testo(std::string(120, 'X'), "1"), "riga più lunga di 98 caratteri"},
        {"a CR inside a text", b + testo("ab\rcd", "1"), "ritorno a capo dentro un valore"},
        // Every other value too, the header's and the counts' included: they
        // would reach a later map or the rows as they stand.
        {"a CR in the sheet code", Cxf({"MAPPA", "B456_00\r02B1", "2000"}) + Bordo("ACQUA 2", 3, 900),
         "ritorno a capo dentro un valore"},
        {"a NUL in the scale", Cxf({"MAPPA", "B456_0002B1", std::string_view("20\0" "00", 5)}) + Bordo("ACQUA 2", 3, 900),
         "carattere NUL dentro un valore"},
        {"a CR in a border's code", b + Bordo("12\r3", 3), "ritorno a capo dentro un valore"},
        {"a CR in a border's height", b + Cxf({"BORDO", "7", "1\r0", "0", "1", "2", "3", "4", "0", "0"}),
         "ritorno a capo dentro un valore"},
        {"a NUL in a border's angle", b + Cxf({"BORDO", "7", "10", std::string_view("0.00\0" "1", 6), "1", "2", "3", "4", "0", "0"}),
         "carattere NUL dentro un valore"},
        {"a CR in an island's size", b + Cxf({"BORDO", "7", "10", "0", "1", "2", "3", "4", "1", "0", "\r0"}),
         "ritorno a capo dentro un valore"},
        {"a CR in a text's angle", b + Cxf({"TESTO", "t", "1", "0.00\r00", "1", "2"}), "ritorno a capo dentro un valore"},
        {"a NUL in a symbol's code", b + Cxf({"SIMBOLO", std::string_view("3\0", 2), "0", "1", "2"}),
         "carattere NUL dentro un valore"},
        {"a CR in a line's count", b + Cxf({"LINEA", "1", "\r0"}), "ritorno a capo dentro un valore"},
        {"cut in a record", b + Cxf({"TESTO", "x", "18"}), "file CXF troncato", false},
        {"cut inside its last vertex", b + Cxf({"LINEA", "1", "2", "1", "2", "3"}) + "4.1", "file CXF troncato", false},
        {"without its EOF line", b + testo("t", "1"), "file CXF troncato", false},
    };
    // Every regular file under the Shape folder, keyed by path and holding its bytes, so that sets
    // compare byte for byte.
    const auto outputs = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(OnC("Parcelio/ToConvert/Shape")))
            if (entry.is_regular_file()) files[entry.path().string()] = win::testing::Contents(entry.path().string());
        return files;
    };
    // Each case starts from no Shape folder, except for a foglio.shp in B's per-map folder, which
    // a damaged B must leave as it was.
    const auto fresh = [&] {
        std::filesystem::remove_all(OnC("Parcelio/ToConvert/Shape"));
        MakeFile("Parcelio/ToConvert/Shape/B/foglio.shp", "earlier");
    };
    // The reference is A and E alone, converted first as a single set and then per map, over the
    // same starting folder.
    fresh();
    Run({"A.cxf", "E.cxf"}, {Answer::Ok});
    Run({"A.cxf", "E.cxf"}, {Answer::Cancel});
    const auto alone = outputs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.whole)
            Map("B.cxf", c.map);
        else
            MakeFile("Parcelio/FromConvert/B.cxf", c.map);
        // Both layouts must name B with its reason and report no other failure.
        for (const Answer layout : {Answer::Ok, Answer::Cancel}) {
            EXPECT_EQ(Run({"A.cxf", "B.cxf", "E.cxf"}, {layout}).messages.back(),
                      "\nEsportazione files non riuscita per:\nB.cxf (" + std::string(c.reason) + ") !!!");
        }
        // The case's two runs leave exactly what A and E alone left.
        EXPECT_EQ(outputs(), alone);
    }
    // A run of damaged maps alone leaves the earlier single set, as a run without them would.
    Run({"B.cxf"}, {Answer::Ok});
    // B is still the last case's map, which has no EOF line, so the single set left by that case's
    // runs stays as it was.
    EXPECT_EQ(outputs(), alone);
}

// A full disk, as a file size limit makes it: the set makes its last writes
// as it closes, and shapelib tells nothing of a table row that failed; what
// it does say goes into the reason.
TEST_F(ShapefileRunTest, WritesThatFailUnseenByShapelibAreNoSuccess) {
    // The threadsafe style re-runs the test binary for the child, so the file size limit and the
    // signal setting made there stay out of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string map = kHeaderA;
    // 400 text points make a points file of 100 header bytes plus 400 records of 8 + 20 bytes,
    // which is 11,300 bytes.
    for (int i = 0; i < 400; ++i) map += Cxf({"TESTO", "t", "1", "0", std::to_string(i), "1"});
    Map("A.cxf", map);
    for (const Answer layout : {Answer::Ok, Answer::Cancel}) {
        const auto limited = [&] {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
            // the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{8192, 8192};   // under the shapes' 11,300 bytes, which stay buffered to the end
            setrlimit(RLIMIT_FSIZE, &limit);
            // The closing message goes to stderr, where EXPECT_EXIT matches it.
            std::fputs(Run({"A.cxf"}, {layout}).messages.back().c_str(), stderr);
            std::fflush(stderr);
            // The child set up a prefix of its own and ends before its tear-down.
            std::filesystem::remove_all(prefix_);
            std::_Exit(0);
        };
        // The reason must end with the system's text for the failed write.
        EXPECT_EXIT(limited(), ::testing::ExitedWithCode(0),
                    "\nA\\.cxf \\(errore di scrittura del file Shape: [^\n]*File too large\\) !!!$");
    }
}

TEST_F(ShapefileRunTest, FaultyMapsAreReportedAndTheBatchGoesOn) {
    // A's second border promises 5 vertices, but only one pair comes before EOF; the test expects
    // this reported as a truncated file.
    Map("A.cxf", kHeaderA + Bordo("1", 3) + Cxf({"BORDO", "2", "1", "0", "0", "0", "0", "0", "0", "5", "1", "1"}));
    // B's text stops after two of its values.
    Map("B.cxf", kHeaderA + Bordo("3", 3) + Cxf({"TESTO", "cut", "1"}));
    MakeFolder("Parcelio/FromConvert/D.cxf");   // listed, but a folder
    Map("E.cxf", kHeaderA + Bordo("4", 3));

    // C.cxf is listed but never written.
    const ScriptedUi ui = Run({"A.cxf", "B.cxf", "C.cxf", "D.cxf", "E.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages.back(),
              "\nEsportazione files non riuscita per:"
              "\nA.cxf (file CXF troncato)"
              "\nB.cxf (file CXF troncato)"
              "\nC.cxf (file CXF non leggibile)"
              "\nD.cxf (file CXF non leggibile) !!!");
    // Only E's parcel is kept; the borders A and B read before their faults are not written.
    EXPECT_EQ(Column("particelle", 2), std::vector<std::string>{"4"});
    // Nothing of B's cut text is written either.
    EXPECT_EQ(Layer("testi").rowCount, 0);
}

// With what shapelib said of it, which it does not write on standard error.
TEST_F(ShapefileRunTest, AMissingShapeFolderIsToldAndNothingClaimsSuccess) {
    // SetUp left the folder empty, so remove deletes it and no set can be created there.
    std::filesystem::remove(OnC("Parcelio/ToConvert/Shape"));
    Map("A.cxf", kHeaderA + Bordo("1", 3));
    Map("B.cxf", kHeaderA + Bordo("2", 3));
    const std::string shape = OnC("Parcelio/ToConvert/Shape");
    // The reason carries shapelib's own message, which names the file twice.
    const auto reason = [](const std::string& file) {
        return "(file Shape non creabile: " + file + ": Failed to create file " + file + ": No such file or directory)";
    };

    // The single set's first file, foglio.shp, fails for each map in turn; the run still tries B
    // after A has failed.
    ScriptedUi ui = Run({"A.cxf", "B.cxf"}, {Answer::Ok});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, "\nEsportazione files non riuscita per:"
                                                                "\nA.cxf " + reason(shape + "/foglio.shp") +
                                                                "\nB.cxf " + reason(shape + "/foglio.shp") + " !!!"}));

    // Per map, each map fails on its own folder's foglio.shp.
    ui = Run({"A.cxf", "B.cxf"}, {Answer::Cancel});
    EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, "\nEsportazione files non riuscita per:"
                                                                "\nA.cxf " + reason(shape + "/A/foglio.shp") +
                                                                "\nB.cxf " + reason(shape + "/B/foglio.shp") + " !!!"}));
    // Neither layout creates the Shape folder.
    EXPECT_FALSE(std::filesystem::exists(shape));
}

}  // namespace
}  // namespace quarvex
