// The Gauss-Boaga and geographic shapefile conversions on the shared run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cadastral/cassini_to_gauss_boaga.h"
#include "cadastral/gauss_boaga_to_geographic.h"
#include "converter/fake_file_list_ui.h"
#include "converter/gauss_boaga_shp_conversion.h"
#include "converter/geographic_shp_conversion.h"
#include "converter/shapefile_readback_test.h"
#include "converter/shapefile_run.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The question a shapefile run asks once its start succeeds; runs refused at start never show it,
// as the first test's expected messages lack it.
constexpr const char* kQuestion = "Creo un unico file Shape o Annulla per files singoli";
// The last message of a run that wrote every map; a run that left features out ends with its own
// message instead.
constexpr const char* kDone = "\nEsportazione files avvenuta !!!";
// Shown when the list holds no file to convert, and only after the conversion's start has accepted
// its data files.
constexpr const char* kNoFiles = "Nessun file CXF autorizzato per la conversione !!!";

// Lines, each ended by CR LF.
std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// A BORDO without islands, height 10 and angle 0, whose vertices are (i, -i).
std::string Border(std::string_view code, int vertices = 3)
{
    // After code, height and angle come four numbers that never appear among the checked vertices,
    // then 0 islands and the vertex count; Border("7", 2) gives the vertices (0, 0) and (1, -1).
    std::string text = Lines({"BORDO", code, "10", "0", "1", "2", "3", "4", "0", std::to_string(vertices)});
    for (int i = 0; i < vertices; ++i) text += Lines({std::to_string(i), std::to_string(-i)});
    return text;
}

// The sample origin: 45°41'30.52", -2°47'08.41".
std::string TerranoDat(std::string_view method, std::string_view zoneCode, std::string_view datumCode)
{
    // Fields in order: the header line, the origin's latitude and longitude as degrees, minutes
    // and seconds, then the method flag, the zone code and the datum code.
    return Lines({"ORIGINE CATASTALE", "45", "41", "30.52", "-2", "47", "8.41", method, zoneCode, datumCode});
}

// The transforms called as the conversions must call them, with the sample origin.
struct Expected {
    // Zone and datum set as the transforms take them: the cases pair zone code 1 with zone 0 and 2
    // with 1, and datum code 4 with set 0 and 5 with set 1.
    int datumSet = 0, zone = 0;
    // Added to the map's pair before the grid transform; zero in the geographic cases, which never
    // apply the false origin.
    double falseX = 0, falseY = 0;

    std::pair<double, double> Grid(double x, double y) const
    {
        double easting = 0, northing = 0;
        // The transform takes y before x, each with the false origin added, then the sample
        // origin; a result other than 1 fails the test, but the pair is still returned.
        EXPECT_EQ(cxf::CassiniToGaussBoaga(y + falseY, x + falseX, datumSet, zone, 45, 41, 30.52, -2, 47, 8.41,
                                           easting, northing), 1);
        return {easting, northing};
    }

    std::pair<double, double> Geographic(double x, double y) const
    {
        const auto [easting, northing] = Grid(x, y);
        double latitude = 0, longitude = 0;
        // Then to degrees with the same zone and the same two zero arguments that
        // GridToShiftedGeographic passes.
        EXPECT_EQ(cxf::GaussBoagaToGeographic(easting, northing, zone, 0, 0, latitude, longitude), 1);
        // 0.36 / 3600 = 0.0001 degrees west and 2.35 / 3600 ≈ 0.000652778 degrees north, the
        // values the last test writes out.
        return {longitude - 0.36 / 3600, latitude + 2.35 / 3600};
    }
};

using Transform = std::function<std::pair<double, double>(double, double)>;

class ProjectedShpTest : public win::testing::TestPrefix {
protected:
    void SetUp() override
    {
        TestPrefix::SetUp();
        // Maps are read from FromConvert, and the layers are read back from ToConvert/Shape.
        MakeFolder("Parcelio/FromConvert");
        MakeFolder("Parcelio/ToConvert/Shape");
        // Defaults: method 0, zone code 1, datum code 4 and a false origin of -20000, -12000; the
        // tests that remove the terrano folder write these files again for each case.
        Terrano(TerranoDat("0", "1", "4"));
        FalseOrigin("-20000\r\n-12000\r\n");
    }

    void Terrano(const std::string& bytes) const { MakeFile("terrano/dati/terrano.dat", bytes); }
    void FalseOrigin(const std::string& bytes) const { MakeFile("terrano/dati/falsa_origine.dat", bytes); }
    // A map, whole to its EOF line.
    void Map(const std::string& name, const std::string& text) const
    {
        MakeFile("Parcelio/FromConvert/" + name, text + Lines({"EOF"}));
    }

    // Every question answered OK: one set for the run.
    testing::FakeFileListUi Run(ShapefileConversion&& conversion, std::vector<std::string> files) const
    {
        // The conversion is taken as an rvalue so that a temporary can be passed; it lives until
        // ShapefileRun returns, and the UI is returned so its messages can be read.
        testing::FakeFileListUi ui(std::move(files));
        ShapefileRun(conversion, ui).Run();
        return ui;
    }

    testing::ReadLayer Layer(const std::string& layer) const
    {
        return testing::ReadBack(OnC("Parcelio/ToConvert/Shape/" + layer));
    }

    Rows RowsOf(const std::string& layer) const
    {
        Rows rows;
        for (const auto& feature : Layer(layer).features) rows.push_back(feature.row);
        return rows;
    }

    // Each vertex of the layer's first feature against `transform` of the map's pairs.
    void ExpectVertices(const std::string& layer, const std::vector<std::pair<double, double>>& mapPairs,
                        const Transform& transform) const
    {
        SCOPED_TRACE(layer);
        const auto features = Layer(layer).features;
        // ASSERT ends this helper at once, so a missing feature or a wrong vertex count is never
        // followed by indexing past the end.
        ASSERT_FALSE(features.empty());
        ASSERT_EQ(features[0].x.size(), mapPairs.size());
        for (std::size_t i = 0; i < mapPairs.size(); ++i) {
            const auto [x, y] = transform(mapPairs[i].first, mapPairs[i].second);
            // Exact comparison: the expected values come from the same transforms the conversion
            // is meant to call, with the same arguments.
            EXPECT_EQ(features[0].x[i], x) << i;
            EXPECT_EQ(features[0].y[i], y) << i;
        }
    }

    // Every layer that kEveryRecord feeds.
    void ExpectEveryRecord(const Transform& transform) const;
};

// One record of each kind; every stored pair is listed below in file order.
const std::string kEveryRecord =
    Lines({"MAPPA", "A123_0015A0", "2000",
           "BORDO", "7", "25", "1.5708", "21000", "14000", "21001", "14001", "1", "5", "2",
           "21291.5", "14125.25", "21300", "14125", "21300", "14140",
           "21295", "14130", "21296", "14131",
           "TESTO", "VIA ROMA", "20", "0.5", "21310.5", "14150.25",
           "SIMBOLO", "3", "0.75", "21320", "14160",
           "FIDUCIALE", "12", "7", "21330", "14170", "21331", "14171",
           "LINEA", "5", "2", "21340", "14180", "21350", "14190"});
// With the record's counts 1, 5 and 2, the outline keeps the first 3 pairs and the island the last
// 2; the two pairs right after the angle are not vertices.
const std::vector<std::pair<double, double>> kBorderPairs{
    {21291.5, 14125.25}, {21300, 14125}, {21300, 14140}, {21295, 14130}, {21296, 14131}};

void ProjectedShpTest::ExpectEveryRecord(const Transform& transform) const
{
    ExpectVertices("particelle", kBorderPairs, transform);
    ExpectVertices("testi", {{21310.5, 14150.25}}, transform);
    ExpectVertices("simboli", {{21320, 14160}}, transform);
    // Only the first of FIDUCIALE's two pairs is listed, because its feature must have exactly one
    // vertex.
    ExpectVertices("fiduciali", {{21330, 14170}}, transform);
    ExpectVertices("lineeVarie", {{21340, 14180}, {21350, 14190}}, transform);
}

TEST_F(ProjectedShpTest, TerranoFilesDecideWhetherTheRunStarts)
{
    const std::string cannotOpen = "\nImpossibile aprire il file c:\\terrano\\dati\\";
    // The cases fix the order of the checks: terrano.dat is judged before the file list, so an
    // empty list still gets its error; the geographic start never needs falsa_origine.dat and
    // reaches kNoFiles without it.
    const struct {
        const char* name;
        bool geographic;
        std::optional<std::string> terrano, falseOrigin;
        std::vector<std::string> files;
        std::vector<std::string> messages;
    } cases[] = {
        {"grid, no terrano.dat, empty list", false, std::nullopt, "0\n0\n", {}, {cannotOpen + "terrano.dat !!!"}},
        {"grid, short false origin", false, TerranoDat("0", "1", "4"), "0\n", {"A.cxf"},
         {"\nFile c:\\terrano\\dati\\falsa_origine.dat incompleto !!!"}},
        {"grid, both files fine, empty list", false, TerranoDat("0", "1", "4"), "0\n0\n", {}, {kNoFiles}},
        {"geographic, short terrano.dat", true, Lines({"x", "45", "41"}), "0\n0\n", {"A.cxf"},
         {"\nFile c:\\terrano\\dati\\terrano.dat incompleto !!!"}},
        {"geographic, method 1", true, TerranoDat("1", "1", "4"), "0\n0\n", {"A.cxf"},
         {"\nMetodo di conversione 1 nel file c:\\terrano\\dati\\terrano.dat non gestito (solo 0) !!!"}},
        {"geographic, method -2 on an empty list", true, TerranoDat("-2", "1", "4"), "0\n0\n", {},
         {"\nMetodo di conversione -2 nel file c:\\terrano\\dati\\terrano.dat non gestito (solo 0) !!!"}},
        {"geographic, no false origin file", true, TerranoDat("0", "1", "4"), std::nullopt, {}, {kNoFiles}},
    };
    // A.cxf is present in every case but listed only in some; a refused start must leave it
    // unconverted.
    Map("A.cxf", Lines({"MAPPA", "A123_0015A0", "1000"}) + Border("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole terrano folder goes before each case, so a file left by an earlier case cannot
        // make a missing one look present.
        std::filesystem::remove_all(OnC("terrano"));
        if (c.terrano) Terrano(*c.terrano);
        if (c.falseOrigin) FalseOrigin(*c.falseOrigin);
        const auto ui = c.geographic ? Run(GeographicShpConversion{}, c.files) : Run(GaussBoagaShpConversion{}, c.files);
        EXPECT_EQ(ui.messages, c.messages);
        // Neither a refused start nor an empty list may write any layer.
        EXPECT_TRUE(std::filesystem::is_empty(OnC("Parcelio/ToConvert/Shape")));
    }
}

// An index map's borders are sheets with their own codes, and the values they
// set carry on into later records and maps until a header replaces them.
TEST_F(ProjectedShpTest, IndexMapBordersAreSheetsWithTheirOwnCodes)
{
    // Inside the index map every border lands in foglio with its own code, "STRADA 1" included,
    // and the text takes the sheet of the border before it.
    Map("1.cxf", Lines({"QUADRO D'UNIONE", "A123_0000X5", "10000"}) + Border("0012") + Border("0013") +
                     Lines({"TESTO", "nota", "15", "0.25", "0", "0"}) + Border("STRADA 1") + Border("5+"));
    // No header: the last index-map border's values, and borders classed again.
    Map("2.cxf", Border("STRADA 2") + Border("A123_0000X5") + Border("7"));
    // A header again: its sheet 0002 reaches the rows as 2 with allegato B and sviluppo 1, while
    // the index-map borders kept 0012 whole.
    Map("3.cxf", Lines({"MAPPA", "B456_0002B1", "2000"}) + Border("8"));

    // Both conversions inherit IndexMapShpConversion's border handling, so each must give the same
    // rows.
    for (const bool geographic : {false, true}) {
        SCOPED_TRACE(geographic ? "geographic" : "grid");
        const std::vector<std::string> files{"1.cxf", "2.cxf", "3.cxf"};
        const auto ui = geographic ? Run(GeographicShpConversion{}, files) : Run(GaussBoagaShpConversion{}, files);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));
        // In 2.cxf BeginMap has cleared the index-map mark, so "STRADA 2" goes to strade and "7"
        // to particelle, while the sheet values stay 5+, 0, 0 from the last index-map border.
        EXPECT_EQ(RowsOf("foglio"), (Rows{{"A123", "0012", "0012", "0", "0", "FOGLIO", "10", "0"},
                                          {"A123", "0013", "0013", "0", "0", "FOGLIO", "10", "0"},
                                          {"A123", "STRADA1", "STRADA1", "0", "0", "FOGLIO", "10", "0"},
                                          {"A123", "5+", "5+", "0", "0", "FOGLIO", "10", "0"},
                                          {"A123", "5+", "A123_0000X5", "0", "0", "FOGLIO", "10", "0"}}));
        EXPECT_EQ(RowsOf("testi"), (Rows{{"A123", "0013", "nota", "0", "0", "TESTI", "15", "0.25"}}));
        EXPECT_EQ(RowsOf("strade"), (Rows{{"A123", "5+", "STRADA2", "0", "0", "STRADE", "10", "0"}}));
        EXPECT_EQ(RowsOf("particelle"), (Rows{{"A123", "5+", "7", "0", "0", "PARTICELLE", "10", "0"},
                                              {"B456", "2", "8", "B", "1", "PARTICELLE", "10", "0"}}));
        // No record feeds fabbricati, so it reads back with no rows.
        EXPECT_EQ(Layer("fabbricati").rowCount, 0);
    }
}

// The grid run moves each pair by the false origin; the geographic run never
// reads that file. Heights and angles stay as the map has them.
TEST_F(ProjectedShpTest, EveryStoredPairGoesThroughTheCoordinateStep)
{
    // The geographic cases expect no false origin whether the file holds -20000, -12000, holds
    // 1000, 2000 or is missing; zone and datum set follow the terrano.dat codes.
    const struct {
        const char* name;
        bool geographic;
        const char *zoneCode, *datumCode;
        std::optional<std::string> falseOrigin;
        Expected expected;
    } cases[] = {
        {"grid, west zone, datum set 0", false, "1", "4", "-20000\n-12000\n", {0, 0, -20000, -12000}},
        {"grid, east zone, datum set 1", false, "2", "5", "1000\n2000\n", {1, 1, 1000, 2000}},
        {"geographic, west zone, datum set 0", true, "1", "4", "-20000\n-12000\n", {0, 0, 0, 0}},
        {"geographic, no false origin file", true, "1", "4", std::nullopt, {0, 0, 0, 0}},
        {"geographic, east zone, datum set 1", true, "2", "5", "1000\n2000\n", {1, 1, 0, 0}},
    };
    Map("A123_0015A0.cxf", kEveryRecord);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(OnC("terrano"));
        // Method 0 in every case, the only one the geographic start accepts.
        Terrano(TerranoDat("0", c.zoneCode, c.datumCode));
        if (c.falseOrigin) FalseOrigin(*c.falseOrigin);
        const std::vector<std::string> files{"A123_0015A0.cxf"};
        const auto ui = c.geographic ? Run(GeographicShpConversion{}, files) : Run(GaussBoagaShpConversion{}, files);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{kQuestion, kDone}));

        const Expected& e = c.expected;
        // The lambda picks the grid or the geographic expectation for the case, with the case's
        // false origin, zone and datum set.
        ExpectEveryRecord([&](double x, double y) { return c.geographic ? e.Geographic(x, y) : e.Grid(x, y); });
        // The island starts a second part at the fourth vertex.
        EXPECT_EQ(Layer("particelle").features.at(0).partStarts, (std::vector<int>{0, 3}));
        // Sheet 15, allegato A and sviluppo 0 come from the header A123_0015A0, and the height 25
        // and angle 1.5708 stay exactly as the record gives them.
        EXPECT_EQ(RowsOf("particelle"), (Rows{{"A123", "15", "7", "A", "0", "PARTICELLE", "25", "1.5708"}}));
        EXPECT_EQ(RowsOf("testi"), (Rows{{"A123", "15", "VIA ROMA", "A", "0", "TESTI", "20", "0.5"}}));
        // SIMBOLO gives only a code, an angle and a pair, and its row reads 0.00 where the other
        // rows have a height.
        EXPECT_EQ(RowsOf("simboli"), (Rows{{"A123", "15", "3", "A", "0", "SIMBOLI", "0.00", "0.75"}}));
    }
}

// A point far off the sheet is a number, but the transforms give no finite
// point for it: its feature is left out and the map named.
TEST_F(ProjectedShpTest, APointThatTheTransformsCannotTakeIsLeftOut)
{
    // The far TESTO comes first, so the near one shows that the run goes on past a point it cannot
    // take.
    Map("A.cxf", Lines({"MAPPA", "A123_0015A0", "1000", "TESTO", "far", "1", "0", "1e20", "1e20",
                        "TESTO", "near", "1", "0", "21310.5", "14150.25"}));
    for (const bool geographic : {false, true}) {
        SCOPED_TRACE(geographic ? "geographic" : "grid");
        const std::vector<std::string> files{"A.cxf"};
        const auto ui = geographic ? Run(GeographicShpConversion{}, files) : Run(GaussBoagaShpConversion{}, files);
        // Only the run's last message is checked: it names the map and the reason.
        EXPECT_EQ(ui.messages.back(), "\nEsportazione files non riuscita per:"
                                      "\nA.cxf (coordinate non rappresentabili, elementi non scritti) !!!");
        EXPECT_EQ(RowsOf("testi"), (Rows{{"A123", "15", "near", "A", "0", "TESTI", "1", "0"}}));
    }
}

// The grid-to-geographic transform itself is tested with its own values; here
// its results are moved 0.36" west and 2.35" north.
TEST(GridToShiftedGeographic, MovesTheGeographicPointByTheFixedShift)
{
    // Northing 0 gives latitude 0, so y is the north shift alone, 2.35 / 3600 = 0.000652777…; the
    // third case writes each expected value as the transform's result with the shift applied.
    const struct {
        double easting, northing;
        int zone;
        double x, y;
    } cases[] = {
        // On each zone's central meridian.
        {1500000, 0, 0, 8.999693891479083, 0.0006527777777777778},
        {2520000, 0, 1, 14.999693890134601, 0.0006527777777777778},
        {1520000, 4650000, 0, 9.2412811320738 - 9.999999999999999e-05, 42.00101946538915 + 0.0006527777777777778},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.easting << " " << c.northing << " zone " << c.zone);
        double x = c.easting, y = c.northing;
        GridToShiftedGeographic(c.zone, x, y);
        // A tolerance of 1e-9 degrees, because the expected values are written-out numbers rather
        // than results of the same calls.
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
}

}  // namespace
}  // namespace quarvex
