/*
 * Runs BrisoltConversion end to end through ShapefileRun on maps written into a test prefix, then
 * reads the shapefiles back to check each layer's rows. Before each test the fixture makes the
 * input and output folders and Terrano's origin files. Map writes a CXF ending in EOF, Run
 * converts the listed files, and RowsOf and Layer read one output layer back. Expected coordinates
 * come from the same GaussBoagaStep the run reads, so the tests check which values pass through
 * it, not the projection itself.
 */
#include "converter-cli/brisolt_conversion.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "converter/shapefile_readback_test.h"
#include "converter/shapefile_run.h"
#include "platform/win/test_prefix.h"

namespace brisolt {
namespace {

using quarvex::testing::ReadBack;
using Rows = std::vector<std::vector<std::string>>;

// The input list in a fixed order, every question answered with OK.
class ListedUi : public quarvex::BatchUi {
public:
    // Files are offered in the given order. Every question is recorded and answered Ok, so the
    // last message is the run's closing one.
    explicit ListedUi(std::vector<std::string> files) : files_(std::move(files)) {}

    int FileCount() const override { return static_cast<int>(files_.size()); }
    std::string FileName(int index) const override { return files_.at(static_cast<std::size_t>(index)); }
    void SelectFile(int) override {}
    quarvex::Answer Ask(const std::string& text, quarvex::Buttons) override {
        messages.push_back(text);
        return quarvex::Answer::Ok;
    }

    std::vector<std::string> messages;

private:
    std::vector<std::string> files_;
};

// Each line is ended with CR LF.
std::string Cxf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// A BORDO of four vertices, without islands.
std::string Bordo(std::string_view code, std::string_view height = "10", std::string_view angle = "0") {
    // The eight values after "4" are the vertices (1,2), (3,4), (5,6) and (7,8); the first test
    // checks the last one on the particelle layer.
    return Cxf({"BORDO", code, height, angle, "0", "0", "0", "0", "0", "4", "1", "2", "3", "4", "5", "6", "7", "8"});
}

std::string Mappa(std::string_view sheetCodeLine) { return Cxf({"MAPPA", sheetCodeLine, "1000"}); }

// The sample origin, in the west zone, with a false origin.
constexpr const char* kTerrano = "ORIGINE\r\n45\r\n41\r\n30.52\r\n-2\r\n47\r\n8.41\r\n0\r\n1\r\n4\r\n";
constexpr const char* kFalseOrigin = "-20000\r\n-12000\r\n";

std::string FourDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

class BrisoltConversionTest : public win::testing::TestPrefix {
protected:
    void SetUp() override {
        TestPrefix::SetUp();
        // Start reads Terrano's two files. Without them the run says so and converts nothing.
        MakeFolder("Parcelio/FromConvert");
        MakeFolder("Parcelio/ToConvert/Shape");
        MakeFile("terrano/dati/terrano.dat", kTerrano);
        MakeFile("terrano/dati/falsa_origine.dat", kFalseOrigin);
    }

    // A map, whole to its EOF line.
    void Map(const std::string& name, const std::string& text) const {
        // EOF is added here, so a test's text needs no end line of its own.
        MakeFile("Parcelio/FromConvert/" + name, text + Cxf({"EOF"}));
    }

    ListedUi Run(std::vector<std::string> files) {
        ListedUi ui(std::move(files));
        // A new conversion for each run, so no sheet-number key carries over from an earlier run.
        BrisoltConversion conversion;
        quarvex::ShapefileRun(conversion, ui).Run();
        return ui;
    }

    quarvex::testing::ReadLayer Layer(const std::string& name) const {
        return ReadBack(OnC("Parcelio/ToConvert/Shape/" + name));
    }

    Rows RowsOf(const std::string& name) const {
        Rows rows;
        for (const auto& feature : Layer(name).features) rows.push_back(feature.row);
        return rows;
    }

    // The map's X and Y as the run's coordinate step takes them to the grid.
    static std::pair<double, double> Grid(double x, double y) {
        std::string message;
        // The step is read from the prefix's Terrano files. On failure it is empty and message
        // says why.
        const auto step = quarvex::GaussBoagaStep::Read(message);
        EXPECT_TRUE(step) << message;
        step->ToGrid(x, y);
        return {x, y};
    }
};

// The closing message, expected as the last one the run shows.
constexpr const char* kDone = "\nEsportazione files avvenuta !!!";

TEST_F(BrisoltConversionTest, EveryRecordKindWithItsExtendedRowAndGridCoordinates) {
    Map("A.cxf", Mappa("A123_0012A0") + Bordo("345", "25", "1.5708") + Bordo("A123_0012A0") +
                     Cxf({"TESTO", "  VIA ROMA  ", " 20", "0.5 ", "300.5", "400.25",
                          "SIMBOLO", " 3", "0.75", "50", "60",
                          "FIDUCIALE\\", "12", " PF07", "70", "80", "71", "81",
                          "LINEA", "05", "2", "1", "2", "3", "4", "EOF"}));
    EXPECT_EQ(Run({"A.cxf"}).messages.back(), kDone);

    // Height 25 and angle 1.5708 come out in two decimals, and FOG_PART is the key "12" joined to
    // the label.
    EXPECT_EQ(RowsOf("particelle"),
              (Rows{{"A123", "12", "345", "A", "0", "PARTICELLE", "25.00", "1.57", "12-345"}}));
    EXPECT_EQ(RowsOf("foglio"), (Rows{{"A123", "12", "A123_0012A0", "A", "0", "FOGLIO", "10.00", "0.00", ""}}));
    // The LINEA row keeps its values as text and ends with an empty FOG_PART.
    EXPECT_EQ(RowsOf("lineeVarie"),
              (Rows{{"A123", "12", "DASHED", "A", "0", "LINEE VARIE", "VARIE", "05", ""}}));

    const auto [tx, ty] = Grid(300.5, 400.25);
    const auto [sx, sy] = Grid(50, 60);
    const auto [fx, fy] = Grid(70, 80);
    // The TESTO label is trimmed, " 20" and "0.5 " read as 20 and 0.5, and the coordinates are
    // written with four decimals.
    EXPECT_EQ(RowsOf("testi"), (Rows{{"A123", "12", "VIA ROMA", "A", "0", "TESTI", "20.00", "0.50",
                                      FourDecimals(tx), FourDecimals(ty)}}));
    EXPECT_EQ(RowsOf("simboli"), (Rows{{"A123", "12", "3", "A", "0", "SIMBOLI", "0.00", "0.75",
                                        FourDecimals(sx), FourDecimals(sy)}}));
    // The fiducial row has label " PF07" trimmed and FOG_PART "12-PF07", and takes its coordinates
    // from its first pair, (70, 80).
    EXPECT_EQ(RowsOf("fiduciali"), (Rows{{"A123", "12", "PF07", "A", "0", "TESTI", "0.00", "0.00", "12-PF07",
                                          FourDecimals(fx), FourDecimals(fy)}}));
    // The point geometry itself is the grid point, not only the attribute fields.
    const auto testi = Layer("testi");
    EXPECT_EQ(testi.features.at(0).x, std::vector<double>{tx});
    EXPECT_EQ(testi.features.at(0).y, std::vector<double>{ty});
    const auto [px, py] = Grid(7, 8);
    EXPECT_EQ(Layer("particelle").features.at(0).x.back(), px);
    EXPECT_EQ(Layer("particelle").features.at(0).y.back(), py);
}

TEST_F(BrisoltConversionTest, BackslashTextsSymbolsAndLinesArePassedOverLineByLine) {
    // A value line of a record passed over that begins with a keyword starts that record.
    Map("A.cxf", Mappa("A123_0012A0") +
                     Cxf({"TESTO\\", "FIDUCIALE", "1", "PF09", "90", "91", "0", "0",
                          "SIMBOLO\\", "3", "0.5", "50", "60",
                          "LINEA\\", "5", "2", "1", "2", "3", "4",
                          "QUADRO D'UNIONE", "B456_0002B1", "1000"}) +
                     Bordo("7"));
    Run({"A.cxf"});
    // The skipped records leave their layers without rows.
    EXPECT_EQ(Layer("testi").rowCount, 0);
    EXPECT_EQ(Layer("simboli").rowCount, 0);
    EXPECT_EQ(Layer("lineeVarie").rowCount, 0);
    ASSERT_EQ(RowsOf("fiduciali").size(), 1u);
    EXPECT_EQ(RowsOf("fiduciali")[0].at(8), "12-PF09");
    // The index-map header is no header: the border keeps the MAPPA's values.
    EXPECT_EQ(RowsOf("particelle"), (Rows{{"A123", "12", "7", "A", "0", "PARTICELLE", "10.00", "0.00", "12-7"}}));
}

TEST_F(BrisoltConversionTest, TheSheetNumberKeyIsTheSheetNumberAsWrittenLessLeadingZeros) {
    // The foglio column and the key differ on zeros: "0000" gives foglio "0" but an empty key.
    // "A123_00" and "A123" give an empty key as well.
    const struct {
        const char* sheetCodeLine;
        const char* foglio;
        const char* fogPart;
    } cases[] = {
        {"A123_0012A0", "12", "12-345"},
        {"A123_0000A0", "0", "-345"},
        {"A123_1020A0", "1020", "1020-345"},
        {"A123_00", "0", "-345"},
        {"A123", "0", "-345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheetCodeLine);
        // Each case rewrites A.cxf and runs again, and the test expects only that run's single row
        // back.
        Map("A.cxf", Mappa(c.sheetCodeLine) + Bordo("345"));
        Run({"A.cxf"});
        const Rows rows = RowsOf("particelle");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at(1), c.foglio);
        EXPECT_EQ(rows[0].at(8), c.fogPart);
    }
}

TEST_F(BrisoltConversionTest, AFileWithoutHeaderKeepsTheSheetValuesButNotTheKey) {
    Map("A.cxf", Mappa("A123_0012A0") + Bordo("345"));
    // B.cxf has no header at all. C.cxf has only an index-map header, which these rules do not
    // take as one. Both keep A's sheet values, but their key is cleared when each map begins, so
    // FOG_PART is "-7" and "-9".
    Map("B.cxf", Bordo("7") + Cxf({"FIDUCIALE", "1", "PF1", "0", "0", "0", "0"}));
    Map("C.cxf", Cxf({"QUADRO D'UNIONE", "B456_0002B1", "1000"}) + Bordo("9"));
    Run({"A.cxf", "B.cxf", "C.cxf"});
    EXPECT_EQ(RowsOf("particelle"), (Rows{{"A123", "12", "345", "A", "0", "PARTICELLE", "10.00", "0.00", "12-345"},
                                          {"A123", "12", "7", "A", "0", "PARTICELLE", "10.00", "0.00", "-7"},
                                          {"A123", "12", "9", "A", "0", "PARTICELLE", "10.00", "0.00", "-9"}}));
    EXPECT_EQ(RowsOf("fiduciali").at(0).at(8), "-PF1");
}

// The values are read as the longest leading decimal number. "nan", "inf" and "0x10" give 0,
// because only decimal digits count: "0x10" stops after its "0". "2.5e" drops the exponent that
// has no digits.
TEST_F(BrisoltConversionTest, HeightsAndAnglesAreTheLeadingDecimalNumberInTwoDecimals) {
    const struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"25", "25.00"},         {"1.5708", "1.57"},   {"  25abc", "25.00"}, {"abc", "0.00"},
        {"", "0.00"},            {"-1.25e1", "-12.50"}, {"2.5e", "2.50"},    {".5", "0.50"},
        {"nan", "0.00"},         {"inf", "0.00"},       {"0x10", "0.00"},    {"12,5", "12.00"},
        // Too wide for the field: left empty rather than cut to its first digits.
        {"1e999", ""},           {"1e46", ""},          {"-1e46", ""},
    };
    std::string map = Mappa("A123_0012A0");
    // Each case is one BORDO with the text as both height and angle, and the rows come back in
    // file order.
    for (const auto& c : cases) map += Bordo("1", c.line, c.line);
    Map("A.cxf", map);
    Run({"A.cxf"});
    const Rows rows = RowsOf("particelle");
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(rows[i].at(6), cases[i].written);
        EXPECT_EQ(rows[i].at(7), cases[i].written);
    }
}

}  // namespace
}  // namespace brisolt
