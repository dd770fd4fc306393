#include "converter/shapefile_set.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "converter/cadastral_shp_conversion.h"
#include "converter/shapefile_readback_test.h"
#include "converter/shapelib_hooks.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using testing::ReadBack;
using testing::ReadField;

class ShapefileSetTest : public win::testing::TestPrefix {
protected:
    void SetUp() override {
        TestPrefix::SetUp();
        MakeFolder("Out");
    }

    std::string Out(const std::string& layer) const { return OnC("Out/" + layer); }

    std::set<std::string> FilesIn(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(OnC(relative)))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::vector<FieldValue> Texts(std::initializer_list<std::string_view> texts) {
        std::vector<FieldValue> row;
        for (std::string_view text : texts) row.push_back(FieldValue::Text(text));
        return row;
    }

    FeatureBuffers buffers_;
    ShapefileSet set_{buffers_};
    CadastralShpConversion plain_;
    CreateFailure failed_;
};

TEST_F(ShapefileSetTest, CreatesTheNineLayersWithThePlainSchemaAndNothingElse) {
    ASSERT_TRUE(set_.Create("c:\\OUT", plain_.Schema(), failed_));   // a Windows path, any case
    set_.Close();

    std::set<std::string> expected;
    for (const char* layer : {"foglio", "strade", "acque", "fabbricati", "particelle", "lineeVarie", "testi",
                              "fiduciali", "simboli"})
        for (const char* extension : {".shp", ".shx", ".dbf"}) expected.insert(std::string(layer) + extension);
    EXPECT_EQ(FilesIn("Out"), expected);

    struct Expect {
        const char* layer;
        int shapeType;
        std::vector<const char*> fields;
    };
    const std::vector<const char*> area{"COMUNE", "FOGLIO", "NUMERO", "ALLEGATO", "SVILUPPO", "TIPO", "ALTEZZA", "ROTAZIONE"};
    for (const Expect& e : std::vector<Expect>{
             {"foglio", SHPT_POLYGON, area},
             {"particelle", SHPT_POLYGON, area},
             {"lineeVarie", SHPT_ARC,
              {"COMUNE", "FOGLIO", "TIPOLIN", "ALLEGATO", "SVILUPPO", "TIPO", "LAYER", "CODICELIN"}},
             {"testi", SHPT_POINT, {"COMUNE", "FOGLIO", "TESTO", "ALLEGATO", "SVILUPPO", "TIPO", "ALTEZZA", "ROTAZIONE"}},
             {"fiduciali", SHPT_POINT,
              {"COMUNE", "FOGLIO", "CODICEPF", "ALLEGATO", "SVILUPPO", "TIPO", "ALTEZZA", "ROTAZIONE"}},
             {"simboli", SHPT_POINT, {"COMUNE", "FOGLIO", "CODICE", "ALLEGATO", "SVILUPPO", "TIPO", "ALTEZZA", "ROTAZIONE"}},
         }) {
        SCOPED_TRACE(e.layer);
        const auto layer = ReadBack(Out(e.layer));
        ASSERT_TRUE(layer.opened);
        EXPECT_EQ(layer.shapeType, e.shapeType);
        EXPECT_EQ(layer.rowCount, 0);
        std::vector<ReadField> fields;
        for (const char* name : e.fields) fields.push_back({name, FTString, 50, 0});
        EXPECT_EQ(layer.fields, fields);
    }
}

TEST_F(ShapefileSetTest, ShapesAndRowsOfEachKindMatchIndexForIndex) {
    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    const std::string longValue(60, 'L');
    // An area without islands.
    for (int i = 0; i < 4; ++i) buffers_.SetVertex(i, i, 10 + i);
    ASSERT_TRUE(set_.WritePolygon(Layer::Particelle, 4, 0, Texts({"A", "1", "12", "", "", "PARTICELLE", "1", longValue})));
    // Two islands of 4 and 5 in 19 vertices.
    for (int i = 0; i < 19; ++i) buffers_.SetVertex(i, 100 + i, 200 + i);
    const std::vector<std::int64_t> islands{4, 5};
    ASSERT_TRUE(set_.WritePolygon(Layer::Particelle, 19, buffers_.SetAreaParts(19, islands), Texts({"B", "2"})));
    ASSERT_TRUE(set_.WriteArc(0, Texts({"C"})));
    buffers_.SetVertex(0, 5.5, -6.25);
    ASSERT_TRUE(set_.WritePoint(Layer::Fiduciali, Texts({"D"})));
    set_.Close();

    const auto parcels = ReadBack(Out("particelle"));
    ASSERT_EQ(parcels.features.size(), 2u);
    ASSERT_EQ(parcels.rowCount, 2);
    EXPECT_EQ(parcels.features[0].partStarts, std::vector<int>{0});
    EXPECT_EQ(parcels.features[0].x, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(parcels.features[0].y, (std::vector<double>{10, 11, 12, 13}));
    EXPECT_EQ(parcels.features[0].row[0], "A");
    EXPECT_EQ(parcels.features[0].row[7], std::string(50, 'L'));   // cut to the field width
    EXPECT_EQ(parcels.features[1].partStarts, (std::vector<int>{0, 10, 14}));
    EXPECT_EQ(parcels.features[1].x.size(), 19u);
    EXPECT_EQ(parcels.features[1].row[0], "B");

    const auto lines = ReadBack(Out("lineeVarie"));
    ASSERT_EQ(lines.features.size(), 1u);
    EXPECT_EQ(lines.rowCount, 1);
    EXPECT_TRUE(lines.features[0].x.empty());
    EXPECT_EQ(lines.features[0].row[0], "C");

    const auto fiducials = ReadBack(Out("fiduciali"));
    ASSERT_EQ(fiducials.features.size(), 1u);
    EXPECT_EQ(fiducials.features[0].x, std::vector<double>{5.5});
    EXPECT_EQ(fiducials.features[0].y, std::vector<double>{-6.25});
    EXPECT_EQ(ReadBack(Out("testi")).rowCount, 0);
}

// The set spares shapelib its seeks and end marks on the way; the files must
// come out as shapelib writes them on its own.
TEST_F(ShapefileSetTest, FilesAreByteForByteThoseOfPlainShapelibCalls) {
    MakeFolder("Plain");
    SHPClose(SHPCreate(OnC("Plain/testi.shp").c_str(), SHPT_POINT));
    DBFHandle created = DBFCreate(OnC("Plain/testi.dbf").c_str());
    for (const FieldDef& field : plain_.Schema().Of(Layer::Testi))
        DBFAddField(created, field.name, field.type, field.width, field.decimals);
    DBFClose(created);
    SHPHandle shp = SHPOpen(OnC("Plain/testi.shp").c_str(), "rb+");
    DBFHandle dbf = DBFOpen(OnC("Plain/testi.dbf").c_str(), "rb+");
    ASSERT_TRUE(shp && dbf);

    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    for (int i = 0; i < 300; ++i) {
        const std::string text = "testo " + std::to_string(i);
        buffers_.SetVertex(0, i * 1.5, -i);
        ASSERT_TRUE(set_.WritePoint(Layer::Testi, Texts({"A123", text})));
        ASSERT_TRUE(set_.WriteArc(0, Texts({"interleaved"})));   // another layer between rows
        SHPObject* point = SHPCreateSimpleObject(SHPT_POINT, 1, buffers_.X.data(), buffers_.Y.data(), nullptr);
        SHPWriteObject(shp, -1, point);
        SHPDestroyObject(point);
        DBFWriteStringAttribute(dbf, i, 0, "A123");
        DBFWriteStringAttribute(dbf, i, 1, text.c_str());
    }
    set_.Close();
    SHPClose(shp);
    DBFClose(dbf);
    for (const char* file : {"testi.shp", "testi.shx", "testi.dbf"}) {
        EXPECT_EQ(win::testing::Contents(Out(file)), win::testing::Contents(OnC(std::string("Plain/") + file))) << file;
    }
}

// Names are matched as the platform matches them: a layer file spelt in
// other case is the one replaced, and no second layer appears beside it.
TEST_F(ShapefileSetTest, LayerFilesSpeltInOtherCaseAreTheOnesReplaced) {
    for (const char* file : {"FOGLIO.SHP", "FOGLIO.SHX", "FOGLIO.DBF", "Testi.Dbf"}) MakeFile("Out/" + std::string(file), "old");
    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    buffers_.SetVertex(0, 1, 2);
    ASSERT_TRUE(set_.WritePoint(Layer::Testi, Texts({"A123"})));
    set_.Close();

    const auto files = FilesIn("Out");
    EXPECT_EQ(files.size(), 27u);
    EXPECT_TRUE(files.count("FOGLIO.SHP") && files.count("Testi.Dbf") && !files.count("foglio.shp") &&
                !files.count("testi.dbf"));
    EXPECT_EQ(ReadBack(Out("FOGLIO")).rowCount, 0);
    EXPECT_EQ(ReadBack(Out("FOGLIO")).fields.size(), 8u);
    DBFHandle dbf = DBFOpenLL(Out("testi.dbf").c_str(), "rb", AppendingHooks());   // plain shapelib tries .dbf and .DBF only
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(DBFReadStringAttribute(dbf, 0, 0), std::string("A123"));
    DBFClose(dbf);
}

TEST_F(ShapefileSetTest, TypedRowsWriteNumbersAndLeaveNothingEmpty) {
    static constexpr FieldDef kTyped[] = {{"NOME", FTString, 50, 0}, {"ALTEZZA", FTDouble, 50, 2}, {"VUOTO", FTString, 50, 0}};
    AttributeSchema schema = plain_.Schema();
    schema.fields[static_cast<std::size_t>(Layer::Testi)] = kTyped;
    ASSERT_TRUE(set_.Create(OnC("Out"), schema, failed_));
    const FieldValue row[] = {FieldValue::Text("T"), FieldValue::Number(1.5708), FieldValue{}};
    ASSERT_TRUE(set_.WritePoint(Layer::Testi, row));
    set_.Close();

    DBFHandle dbf = DBFOpen((Out("testi") + ".dbf").c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    EXPECT_EQ(DBFGetFieldInfo(dbf, 1, nullptr, nullptr, nullptr), FTDouble);
    EXPECT_EQ(DBFReadStringAttribute(dbf, 0, 0), std::string("T"));
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(dbf, 0, 1), 1.57);
    EXPECT_TRUE(DBFIsAttributeNULL(dbf, 0, 2));
    DBFClose(dbf);
}

TEST_F(ShapefileSetTest, CreatingAgainReplacesTheLayers) {
    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    ASSERT_TRUE(set_.WriteArc(0, Texts({"old"})));
    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));   // closes the first
    set_.Close();
    EXPECT_EQ(ReadBack(Out("lineeVarie")).rowCount, 0);
}

// A set is one output: while it is written the earlier set keeps every byte
// and the new files stand under hidden temporary names; only a set that
// closes whole takes the earlier one's place, and what shapelib removes
// beside a new table (a stale code-page file) goes only with it.
TEST_F(ShapefileSetTest, UntilASetClosesWholeTheEarlierSetStays) {
    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    ASSERT_TRUE(set_.WriteArc(0, Texts({"earlier"})));
    ASSERT_TRUE(set_.Close());
    MakeFile("Out/testi.cpg", "UTF-8");
    std::map<std::string, std::string> earlier;
    for (const std::string& name : FilesIn("Out")) earlier[name] = win::testing::Contents(OnC("Out/" + name));
    const auto unchanged = [&] {
        for (const auto& [name, bytes] : earlier) EXPECT_EQ(win::testing::Contents(OnC("Out/" + name)), bytes) << name;
    };

    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    ASSERT_TRUE(set_.WriteArc(0, Texts({"new"})));
    unchanged();
    std::size_t hidden = 0;
    for (const std::string& name : FilesIn("Out")) {
        if (earlier.count(name)) continue;
        EXPECT_TRUE(name.starts_with(".") && name.ends_with(".new")) << name;
        ++hidden;
    }
    EXPECT_EQ(hidden, 27u);
    set_.Discard();
    unchanged();
    EXPECT_EQ(FilesIn("Out").size(), 28u);

    ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    ASSERT_TRUE(set_.WriteArc(0, Texts({"new"})));
    ASSERT_TRUE(set_.Close());
    EXPECT_EQ(FilesIn("Out").size(), 27u);
    EXPECT_EQ(ReadBack(Out("lineeVarie")).features.at(0).row.at(0), "new");
}

// A set taken back to its mark is, once closed, byte for byte the set
// written without what came between: a map's features taken back first,
// between others, last, twice in a row, into layers that no kept map feeds,
// with the bounds widened and the last table row still held in memory. A
// map taken back writes two rows into one layer, so that the first of them
// reaches the table's file and must be cut away again.
TEST_F(ShapefileSetTest, TakenBackFeaturesLeaveTheSetAsIfNeverWritten) {
    // Upper case: a map that stays; lower case: one taken back.
    const auto write = [&](ShapefileSet& set, char map) {
        const double far = map == 'y' ? 1e6 : 0;
        for (int i = 0; i < 5; ++i) buffers_.SetVertex(i, map + i + far, -i - far);
        const std::string label(1, map);
        set.WritePolygon(Layer::Particelle, 5, 0, Texts({"A123", label}));
        set.WritePoint(Layer::Testi, Texts({"A123", label, "testo"}));
        if (std::islower(map)) {
            set.WriteArc(3, Texts({label}));
            set.WritePoint(Layer::Simboli, Texts({label}));
            set.WritePoint(Layer::Simboli, Texts({label + label}));
        }
    };
    for (const std::string maps : {"xAB", "AxB", "ABy", "AxyB", "x", "xAyBx", "AB"}) {
        SCOPED_TRACE(maps);
        std::filesystem::remove_all(OnC("Out"));
        std::filesystem::remove_all(OnC("Kept"));
        MakeFolder("Out");
        MakeFolder("Kept");
        ShapefileSet kept{buffers_};
        ASSERT_TRUE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
        ASSERT_TRUE(kept.Create(OnC("Kept"), plain_.Schema(), failed_));
        for (const char map : maps) {
            set_.Mark();
            write(set_, map);
            if (std::islower(map))
                set_.TakeBack();
            else
                write(kept, map);
        }
        ASSERT_TRUE(set_.Close());
        ASSERT_TRUE(kept.Close());
        for (const std::string& file : FilesIn("Kept"))
            EXPECT_EQ(win::testing::Contents(OnC("Out/" + file)), win::testing::Contents(OnC("Kept/" + file))) << file;
    }
}

TEST_F(ShapefileSetTest, AMissingFolderIsNamedAndNothingIsLeftOpen) {
    EXPECT_FALSE(set_.Create(OnC("Missing"), plain_.Schema(), failed_));
    EXPECT_EQ(failed_.file, OnC("Missing") + "/foglio.shp");
    EXPECT_FALSE(set_.IsOpen());
    EXPECT_FALSE(set_.WritePoint(Layer::Testi, Texts({"x"})));
}

TEST_F(ShapefileSetTest, ALayerThatCannotBeCreatedRemovesTheLayersMadeBeforeIt) {
    MakeFolder("Out/acque.dbf");   // a folder where the table should go
    MakeFile("Out/keep.txt", "mine");
    EXPECT_FALSE(set_.Create(OnC("Out"), plain_.Schema(), failed_));
    EXPECT_EQ(failed_.file, Out("acque") + ".dbf");
    EXPECT_FALSE(set_.IsOpen());
    EXPECT_EQ(FilesIn("Out"), (std::set<std::string>{"acque.dbf", "keep.txt"}));   // the layer's own .shp and .shx too
}

}  // namespace
}  // namespace quarvex
