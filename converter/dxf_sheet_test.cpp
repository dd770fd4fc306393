#include "converter/dxf_sheet.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "converter/dxf_test_support.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using testing::EntityTypes;
using testing::Groups;

const std::string kHeader = "MAPPA\nA123_0015A0\n2000\n";

class DxfSheetTest : public win::testing::TestPrefix {
protected:
    // The entities written for one sheet, LF line ends, without the section's start and end.
    std::string Convert(const std::string& sheet, DxfFlags flags, DxfRunState& state)
    {
        MakeFile("in.cxf", sheet);
        win::TextFile in, out;
        EXPECT_TRUE(in.Open(OnC("in.cxf"), win::TextFile::Mode::Read));
        EXPECT_TRUE(out.Open(OnC("out.dxf"), win::TextFile::Mode::Write));
        cxf::CxfReader reader(in, {});
        DxfEntityWriter writer(out);
        writer.BeginSection();
        DxfSheetConverter(reader, writer, flags, state).ConvertRecords();
        writer.EndSection();
        EXPECT_TRUE(out.Close());

        std::string text = win::testing::Contents(OnC("out.dxf"));
        std::erase(text, '\r');
        const std::string start = "0\nSECTION\n2\nENTITIES\n", end = "0\nENDSEC\n0\nEOF";
        EXPECT_TRUE(text.starts_with(start) && text.ends_with(end)) << text;
        return text.substr(start.size(), text.size() - start.size() - end.size());
    }

    std::string Convert(const std::string& sheet, DxfFlags flags = {})
    {
        DxfRunState state;
        return Convert(sheet, flags, state);
    }
};

// A parcel with a 4-vertex outer ring, labelled every way: the handles run
// from 42cc to 42da and every entity form of an area shows its groups.
TEST_F(DxfSheetTest, FirstBorderWithBothLabels)
{
    const std::string sheet = kHeader +
        "BORDO\n123\n18\n0.3\n100.5\n200.5\n110.0\n210.0\n0\n4\n"
        "100.0\n200.0\n120.0\n200.0\n120.0\n220.0\n100.0\n220.0\nEOF\n";
    const std::string vertex = R"(100 AcDbEntity
100 AcDbVertex
8 G_PARTIC
100 AcDb2dVertex
)";
    const std::string attribute = R"(8 T_PARTIC
100 AcDbEntity
100 AcDbText
10 100.5
20 200.5
30 0.00
50 17
40 3.6000
)";
    EXPECT_EQ(Convert(sheet, {.textLabel = true, .attributeLabel = true}), Groups(R"(
0 POLYLINE
5 42cc
100 AcDbEntity
66 1
8 G_PARTIC
100 AcDb2dPolyline
0 VERTEX
5 42cd
)" + vertex + R"(10 100.0
20 200.0
30 0.0
0 VERTEX
5 42ce
)" + vertex + R"(10 120.0
20 200.0
30 0.0
0 VERTEX
5 42cf
)" + vertex + R"(10 120.0
20 220.0
30 0.0
0 VERTEX
5 42d0
)" + vertex + R"(10 100.0
20 220.0
30 0.0
0 SEQEND
5 42d1
100 AcDbEntity
8 G_PARTIC
0 INSERT
5 42d2
100 AcDbEntity
8 T_PARTIC
100 AcDbBlockReference
66 1
2 AREA
10 110.0
20 210.0
30 0.00
0 ATTRIB
5 42d3
)" + attribute + R"(1 15
100 AcDbAttribute
2 FOGLIO
70 1
0 ATTRIB
5 42d4
)" + attribute + R"(1 123
100 AcDbAttribute
2 AREA
70 4
0 ATTRIB
5 42d5
)" + attribute + R"(1 110.0
100 AcDbAttribute
2 X
70 1
0 ATTRIB
5 42d6
)" + attribute + R"(1 210.0
100 AcDbAttribute
2 Y
70 1
0 ATTRIB
5 42d7
)" + attribute + R"(1 PARTICELLA
100 AcDbAttribute
2 TIPO
70 1
0 SEQEND
5 42d8
100 AcDbEntity
8 T_PARTIC
0 TEXT
5 42d9
100 AcDbEntity
8 T_PARTIC
100 AcDbText
10 100.5
20 200.5
30 0.0
40 3.6000
1 123
50 17
100 AcDbText
0 LINE
5 42da
100 AcDbEntity
8 VARIE
100 AcDbLine
10 100.5
20 200.5
30 0.0
11 110.0
21 210.0
31 0.0
)"));
}

// Border record with the given code, label points and rings (the lines from the island count on).
std::string Bordo(const std::string& code, const std::string& label, const std::string& rings)
{
    return "BORDO\n" + code + "\n18\n0\n" + label + rings;
}

const std::string kLabelApart = "1.0\n1.0\n2.0\n2.0\n";
const std::string kLabelAtCentroid = "2.0\n2.0\n2.0\n2.0\n";
const std::string kSquare = "0\n4\n0\n0\n1\n0\n1\n1\n0\n1\n";

TEST_F(DxfSheetTest, RingsFollowTheCounts)
{
    struct Case {
        const char* rings;
        const char* types;
    };
    const Case cases[] = {
        // vertex total 13, two islands of 4: a 5-vertex outer ring
        {"2\n13\n4\n4\n" "0\n0\n9\n0\n9\n9\n0\n9\n0\n0\n" "1\n1\n2\n1\n2\n2\n1\n2\n" "5\n5\n6\n5\n6\n6\n5\n6\n",
         "POLYLINE VERTEX VERTEX VERTEX VERTEX VERTEX SEQEND POLYLINE VERTEX VERTEX VERTEX VERTEX SEQEND "
         "POLYLINE VERTEX VERTEX VERTEX VERTEX SEQEND"},
        // an island of size 0 still has its start and end
        {"1\n2\n0\n0\n0\n1\n1\n", "POLYLINE VERTEX VERTEX SEQEND POLYLINE SEQEND"},
        // islands larger than the total leave the outer ring empty
        {"1\n2\n3\n0\n0\n1\n1\n2\n2\n", "POLYLINE SEQEND POLYLINE VERTEX VERTEX VERTEX SEQEND"},
        // a negative island size gives an empty island and adds to the outer ring
        {"1\n1\n-1\n0\n0\n1\n1\n", "POLYLINE VERTEX VERTEX SEQEND POLYLINE SEQEND"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntityTypes(Convert(kHeader + Bordo("7", kLabelAtCentroid, c.rings))), c.types) << c.types;
}

TEST_F(DxfSheetTest, LeaderOnlyWhenBothValuesDifferAsWritten)
{
    struct Case {
        const char* label;   // text point X, Y, centroid X, Y
        bool leader;
    };
    const Case cases[] = {
        {"1.0\n1.0\n2.0\n2.0\n", true},
        {"1.0\n2.0\n2.0\n2.0\n", false},      // only X differs
        {"2.0\n1.0\n2.0\n2.0\n", false},      // only Y differs
        {"7.25\n1.0\n7.2\n2.0\n", false},     // 7.25 begins with 7.2: equal
        {"7.2\n1.0\n7.25\n2.0\n", true},      // but 7.2 does not begin with 7.25
        {"1.0\n1.0\n\n2.0\n", false},         // an empty centroid X equals anything
    };
    for (const Case& c : cases) {
        const std::string types = EntityTypes(Convert(kHeader + Bordo("7", c.label, kSquare)));
        EXPECT_EQ(types.ends_with("LINE"), c.leader) << c.label;
    }
}

TEST_F(DxfSheetTest, LabelFlagsChooseTheLabels)
{
    const std::string rings = "POLYLINE VERTEX VERTEX VERTEX VERTEX SEQEND";
    const std::string block = " INSERT ATTRIB ATTRIB ATTRIB ATTRIB ATTRIB SEQEND";
    const std::string sheet = kHeader + Bordo("7", kLabelApart, kSquare);
    EXPECT_EQ(EntityTypes(Convert(sheet, {})), rings + " LINE");
    EXPECT_EQ(EntityTypes(Convert(sheet, {.textLabel = true})), rings + " TEXT LINE");
    EXPECT_EQ(EntityTypes(Convert(sheet, {.attributeLabel = true})), rings + block + " LINE");
}

TEST_F(DxfSheetTest, TextsSymbolsFiducialsAndLines)
{
    const std::string sheet = kHeader +
        "TESTO\n Via Citt\xe0 \n18\n0\n10.5\n20.5\n"   // blanks and single-byte text kept as they are
        "TESTO\\\nConfine\n18\n0\n11\n21\n"
        "TESTO\nBORDO\n10\n-0.5\n12\n22\n"
        "SIMBOLO\n3\n0.005\n13\n23\n"
        "SIMBOLO\\\n3\n0\n14\n24\n"
        "SIMBOLO\n007\n0.3\n15\n25\n"
        "FIDUCIALE\n12\n4\n16\n26\n17\n27\n"
        "LINEA\n05\n2\n1\n2\n3\n4\n"
        "LINEA\\\n30\n0\n";
    EXPECT_EQ(Convert(sheet), Groups(R"(
0 TEXT
5 42cc
100 AcDbEntity
8 T_SIMBOLI
100 AcDbText
10 10.5
20 20.5
30 0.0
40 3.6000
)" "1  Via Citt\xe0 \n" R"(50 0.0
100 AcDbText
0 TEXT
5 42cd
100 AcDbEntity
8 T_CONFINE
100 AcDbText
10 11
20 21
30 0.0
40 3.6000
1 Confine
50 0.00
100 AcDbText
0 TEXT
5 42ce
100 AcDbEntity
8 T_SIMBOLI
100 AcDbText
10 12
20 22
30 0.0
40 2.0000
1 BORDO
50 -29
100 AcDbText
0 INSERT
5 42cf
100 AcDbEntity
8 G_PARAMETRI
100 AcDbBlockReference
2 3
10 13
20 23
30 0.0
41 2
42 2
43 2
50 0.00
0 INSERT
5 42d0
100 AcDbEntity
8 G_SIMBOLI
100 AcDbBlockReference
2 3
10 14
20 24
30 0.0
41 2
42 2
43 2
50 0.00
0 INSERT
5 42d1
100 AcDbEntity
8 G_SIMBOLI
100 AcDbBlockReference
2 7
10 15
20 25
30 0.0
41 2
42 2
43 2
50 17
0 INSERT
5 42d2
100 AcDbEntity
8 FIDUCIALI
100 AcDbBlockReference
2 4
10 16
20 26
30 0.0
41 2
42 2
43 2
50 0.0
0 TEXT
5 42d3
100 AcDbEntity
8 FIDUCIALI
100 AcDbText
10 17
20 27
30 0.0
40 5
1 12
50 0.0
100 AcDbText
0 POLYLINE
5 42d4
100 AcDbEntity
66 1
8 VARIE
6 DASHED
100 AcDb2dPolyline
0 VERTEX
5 42d5
100 AcDbEntity
100 AcDbVertex
8 VARIE
6 DASHED
100 AcDb2dVertex
10 1
20 2
30 0.0
0 VERTEX
5 42d6
100 AcDbEntity
100 AcDbVertex
8 VARIE
6 DASHED
100 AcDb2dVertex
10 3
20 4
30 0.0
0 SEQEND
5 42d7
100 AcDbEntity
8 VARIE
6 DASHED
0 POLYLINE
5 42d8
100 AcDbEntity
66 1
8 LATCHFRAME
6 PHANTOM
100 AcDb2dPolyline
0 SEQEND
5 42d9
100 AcDbEntity
8 LATCHFRAME
6 PHANTOM
)"));
}

// What a sheet without a header takes from the run: the sheet code, the
// sheet number and scale of the sheet before it, and the last border's class
// for a border whose code is empty.
TEST_F(DxfSheetTest, RunStateCarriesOverToASheetWithoutHeader)
{
    DxfRunState state;
    Convert(kHeader + Bordo("STRADA1", kLabelApart, kSquare), {}, state);
    const std::string next = Convert(Bordo("A123_0015A0", kLabelApart, kSquare) + Bordo("", kLabelApart, kSquare) +
                                         "TESTO\nx\n18\n0\n1\n1\n",
                                     {.attributeLabel = true}, state);
    EXPECT_EQ(next.find("G_PARTIC"), std::string::npos);
    EXPECT_NE(next.find("8\nG_CONFINE\n"), std::string::npos);
    EXPECT_NE(next.find("1\nCONFINE\n100\nAcDbAttribute\n2\nTIPO\n"), std::string::npos);
    EXPECT_NE(next.find("1\n15\n100\nAcDbAttribute\n2\nFOGLIO\n"), std::string::npos);
    EXPECT_NE(next.find("40\n3.6000\n1\nx\n"), std::string::npos);
    EXPECT_EQ(next.find("G_STRADE"), std::string::npos);
}

// A first sheet without a header takes its code from its file title, at 1:1000.
TEST_F(DxfSheetTest, FirstSheetWithoutHeaderUsesItsTitle)
{
    DxfRunState state = InitialRunState("A123_0015A0.cxf");
    const std::string text =
        Convert(Bordo("A123_0015A0", kLabelApart, kSquare) + "TESTO\nx\n18\n0\n1\n1\n", {.attributeLabel = true}, state);
    EXPECT_NE(text.find("8\nG_CONFINE\n"), std::string::npos);
    EXPECT_NE(text.find("1\n15\n100\nAcDbAttribute\n2\nFOGLIO\n"), std::string::npos);
    EXPECT_NE(text.find("40\n1.8000\n1\nx\n"), std::string::npos);
}

// A run's first border without a code has no class to take over: a parcel.
TEST_F(DxfSheetTest, FirstBorderOfARunWithoutCodeIsAParcel)
{
    const std::string text = Convert(kHeader + Bordo("", kLabelApart, kSquare), {.attributeLabel = true});
    EXPECT_NE(text.find("8\nG_PARTIC\n"), std::string::npos);
    EXPECT_NE(text.find("1\nPARTICELLA\n100\nAcDbAttribute\n2\nTIPO\n"), std::string::npos);
}

// Handles count on in lower-case hexadecimal for the whole drawing, past
// the boundaries where a digit is added or every digit carries.
TEST_F(DxfSheetTest, HandlesCountOnPastEveryDigitBoundary)
{
    constexpr int kVertices = 48500;   // 42cc + 48502 entities pass ffff
    std::string sheet = kHeader + "LINEA\n1\n" + std::to_string(kVertices) + "\n";
    for (int i = 0; i < kVertices; ++i)
        sheet += "1\n2\n";
    const std::string text = Convert(sheet);
    std::size_t at = 0;
    int entity = 0;
    while ((at = text.find("\n5\n", at)) != std::string::npos) {
        at += 3;
        const std::string handle = text.substr(at, text.find('\n', at) - at);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%x", 17100 + entity++);
        ASSERT_EQ(handle, expected) << "entity " << entity;
    }
    EXPECT_EQ(entity, kVertices + 2);
}

TEST_F(DxfSheetTest, RecordCutShortByTheEndOfTheFile)
{
    // The polyline that was open is closed; nothing of the record follows.
    EXPECT_EQ(EntityTypes(Convert(kHeader + Bordo("7", kLabelApart, "1\n6\n2\n0\n0\n1\n1\n"), {.textLabel = true})),
              "POLYLINE VERTEX VERTEX SEQEND");
    EXPECT_EQ(EntityTypes(Convert(kHeader + "LINEA\n1\n1000000000\n1\n2\n")), "POLYLINE VERTEX SEQEND");
    EXPECT_EQ(EntityTypes(Convert(kHeader + "TESTO\nA\n18\n0\n1\n")), "");
}

}  // namespace
}  // namespace quarvex
