/*
 * Tests the whole DXF run on files made through OnC under the test prefix. Each test starts with
 * fresh Parcelio folders, template and parameters. A fake list UI supplies the file names and
 * records the selections and messages, and outputs are read back from ToConvert. The tests cover
 * layout and naming, flag reading, empty lists, failed and damaged sheets, the run state between
 * sheets and a missing template.
 */
#include "converter/dxf_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/dxf_test_support.h"
#include "converter/fake_file_list_ui.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using testing::FakeFileListUi;

// Copied to the head of every drawing; outputs are compared against it byte for byte.
const std::string kTemplate = "0\r\nSECTION\r\n2\r\nHEADER\r\n0\r\nENDSEC\r\n";
// A header and one TESTO record with text x, height 18 and the values 0, 1, 2 after it: enough for
// one TEXT entity.
const std::string kSheet = "MAPPA\r\nA123_0015A0\r\n2000\r\nTESTO\r\nx\r\n18\r\n0\r\n1\r\n2\r\nEOF\r\n";
// The closing message when every listed file converts.
const std::string kSuccess = "\nEsportazione files avvenuta !!!";

class DxfConversionTest : public win::testing::TestPrefix {
protected:
    void SetUp() override
    {
        TestPrefix::SetUp();
        MakeFile("Parcelio/Standard.txt", kTemplate);
        // Text flag off, attribute flag on.
        MakeFile("Parcelio/Param.txt", "0\r\n1\r\n");
        MakeFolder("Parcelio/FromConvert");
        MakeFolder("Parcelio/ToConvert");
    }

    std::string Output(const std::string& name) const { return win::testing::Contents(OnC("Parcelio/ToConvert/" + name)); }
    bool OutputExists(const std::string& name) const
    {
        return std::filesystem::exists(OnC("Parcelio/ToConvert/" + name));
    }
};

TEST_F(DxfConversionTest, HeaderOnlySheetGivesTemplateAndEmptySection)
{
    MakeFile("Parcelio/FromConvert/A.cxf", "MAPPA\r\nA123_0015A0\r\n2000\r\nEOF\r\n");
    FakeFileListUi ui({"A.cxf"});
    RunDxfConversion(ui);
    // A sheet with no records still gets an ENTITIES section, and the file ends in EOF with no
    // line end after it.
    EXPECT_EQ(Output("A.dxf"), kTemplate + "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF");
    EXPECT_EQ(ui.messages, std::vector<std::string>{kSuccess});
}

TEST_F(DxfConversionTest, EveryFileInListOrderWithHandlesFrom42cc)
{
    for (const char* name : {"A.cxf", "B.CXF", "C.cXf"})
        MakeFile(std::string("Parcelio/FromConvert/") + name, kSheet);
    // Listed out of name order: selections follow list positions, and each drawing's first entity
    // takes handle 42cc, since BeginSection restarts the count for every drawing.
    FakeFileListUi ui({"C.cXf", "A.cxf", "B.CXF"});
    RunDxfConversion(ui);
    EXPECT_EQ(ui.selected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kSuccess});
    // C.cXf becomes C.cdxf, the naming the header documents.
    for (const char* output : {"A.dxf", "B.dxf", "C.cdxf"}) {
        const std::string text = Output(output);
        EXPECT_TRUE(text.starts_with(kTemplate + "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n5\r\n42cc\r\n"))
            << output;
    }
}

TEST_F(DxfConversionTest, OutputNames)
{
    EXPECT_EQ(DxfOutputName("A123.cxf"), "A123.dxf");
    EXPECT_EQ(DxfOutputName("A123.CXF"), "A123.dxf");
    EXPECT_EQ(DxfOutputName("A.cXf"), "A.cdxf");
    EXPECT_EQ(DxfOutputName("fix.cxf"), "fix.dxf");
    // A name that is only the extension still gets one.
    EXPECT_EQ(DxfOutputName("cxf"), "dxf");
}

TEST_F(DxfConversionTest, FlagsFromTheParametersFile)
{
    struct Case {
        const char* file;   // nullptr: no file
        bool text, attributes;
    };
    // The first line gives the text flag and the second the attribute flag; LF-only lines read as
    // well as CR LF.
    const Case cases[] = {
        {nullptr, false, true},        // the editor's default
        {"1\r\n0\r\n", true, false},
        {"0\r\n1\r\n", false, true},
        {"1\n1\n", true, true},
        {"0\r\n0\r\n", false, false},
        {"1\r\n", true, false},        // a line that is not there is off
        {"000001\r\n0\r\n", false, true},   // reads of 5 characters: the rest of line 1 is read as line 2
    };
    for (const Case& c : cases) {
        // Each case starts without the file, so a case that makes none sees the default.
        std::filesystem::remove(OnC("Parcelio/Param.txt"));
        if (c.file)
            MakeFile("Parcelio/Param.txt", c.file);
        const DxfFlags flags = ReadDxfFlags();
        EXPECT_EQ(flags.textLabel, c.text) << (c.file ? c.file : "none");
        EXPECT_EQ(flags.attributeLabel, c.attributes) << (c.file ? c.file : "none");
    }
}

TEST_F(DxfConversionTest, EmptyListWritesNothing)
{
    FakeFileListUi ui;
    RunDxfConversion(ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Nessun file CXF autorizzato per la conversione !!!"});
    // Only the empty-list message is shown, and nothing is written.
    EXPECT_TRUE(std::filesystem::is_empty(OnC("Parcelio/ToConvert")));
}

// A file that cannot be converted is named in the closing message and leaves
// no drawing; the others are converted.
TEST_F(DxfConversionTest, FailedFilesAreSkippedAndNamed)
{
    MakeFile("Parcelio/FromConvert/B.cxf", kSheet);
    // A folder named like the drawing makes the replacing open fail.
    MakeFolder("Parcelio/ToConvert/C.dxf");   // the drawing cannot be created
    MakeFile("Parcelio/FromConvert/C.cxf", kSheet);
    FakeFileListUi ui({"A.cxf", "B.cxf", "C.cxf"});   // A.cxf is listed but gone
    RunDxfConversion(ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"\nEsportazione files non riuscita per:"
                                                    "\nA.cxf (file CXF non leggibile)"
                                                    "\nC.cxf (file DXF non creabile) !!!"});
    // B, between two failures, is still converted; only the failures are named, in list order.
    EXPECT_FALSE(OutputExists("A.dxf"));
    EXPECT_TRUE(Output("B.dxf").ends_with("0\r\nEOF"));
}

// A lone CR inside a value would split its line in the drawing, which no
// reader could load: the sheet is named and leaves no drawing.
TEST_F(DxfConversionTest, CarriageReturnInsideAValueLeavesNoDrawing)
{
    MakeFile("Parcelio/FromConvert/A.cxf",
             "MAPPA\r\nA123_0015A0\r\n2000\r\nTESTO\r\nab\rcd\r\n18\r\n0\r\n1\r\n2\r\nEOF\r\n");
    MakeFile("Parcelio/FromConvert/B.cxf", kSheet);
    FakeFileListUi ui({"A.cxf", "B.cxf"});
    RunDxfConversion(ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"\nEsportazione files non riuscita per:"
                                                    "\nA.cxf (ritorno a capo dentro un valore) !!!"});
    EXPECT_FALSE(OutputExists("A.dxf"));
    EXPECT_TRUE(Output("B.dxf").ends_with("0\r\nEOF"));
}

// A damaged sheet is named with its fault and never becomes a drawing: the
// earlier drawing of that name stays byte for byte, and nothing is left
// beside it.
TEST_F(DxfConversionTest, DamagedSheetsAreNamedAndLeaveTheEarlierDrawing)
{
    const std::string header = "MAPPA\r\nA123_0015A0\r\n2000\r\n";
    // Builds a sheet of one TESTO record with a chosen text and a chosen value in the first
    // coordinate's place.
    const auto testo = [&](const std::string& text, const std::string& x) {
        return header + "TESTO\r\n" + text + "\r\n18\r\n0\r\n" + x + "\r\n2\r\nEOF\r\n";
    };
    const struct {
        const char* what;
        std::string sheet;
        const char* reason;
    } cases[] = {
        {"cut in a record", header + "TESTO\r\nx\r\n18\r\n", "file CXF troncato"},
        {"cut in the vertices", header + "LINEA\r\n1\r\n3\r\n1\r\n2\r\n3\r\n", "file CXF troncato"},
        {"a blank coordinate", testo("x", " "), "coordinata non numerica"},
        {"text for a coordinate", testo("x", "12.5m"), "coordinata non numerica"},
        {"a coordinate beyond a double", testo("x", "1e999"), "coordinata non rappresentabile"},
        {"a NUL in a text", testo(std::string("a\0b", 3), "1"), "carattere NUL dentro un valore"},
        {"a NUL in a coordinate", testo("x", std::string("1\0", 2)), "carattere NUL dentro un valore"},
        {"a long text shifting its record", testo(std::string(150, 'T'), "1"), "riga più lunga di 98 caratteri"},
        {"a long number", testo("x", std::string(120, '1')), "riga più lunga di 98 caratteri"},
        {"without its EOF line", header + "TESTO\r\nx\r\n18\r\n0\r\n1\r\n2\r\n", "file CXF troncato"},
        {"cut after a value that is no number", header + "TESTO\r\nx\r\n18\r\n0\r\nabc\r\n2\r\n",
         "file CXF troncato"},
        {"cut inside its last coordinate", header + "TESTO\r\nx\r\n18\r\n0\r\n1\r\n2.5", "file CXF troncato"},
        // A CR or NUL in any other value: the header's, a count, a height.
        {"a CR in the sheet code", "MAPPA\r\nA123_00\r15A0\r\n2000\r\nEOF\r\n", "ritorno a capo dentro un valore"},
        {"a NUL in the scale", std::string("MAPPA\r\nA123_0015A0\r\n20\0" "00\r\nEOF\r\n", 32),
         "carattere NUL dentro un valore"},
        {"a CR in a border's code", header + "BORDO\r\n12\r3\r\n18\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n0\r\nEOF\r\n",
         "ritorno a capo dentro un valore"},
        {"a CR in a border's angle", header + "BORDO\r\n1\r\n18\r\n0.00\r00\r\n1\r\n2\r\n3\r\n4\r\n0\r\n0\r\nEOF\r\n",
         "ritorno a capo dentro un valore"},
        {"a NUL in a border's vertex total",
         header + std::string("BORDO\r\n1\r\n18\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n0\0\r\nEOF\r\n", 41),
         "carattere NUL dentro un valore"},
        {"a CR in a text's height", header + "TESTO\r\nx\r\n1\r8\r\n0\r\n1\r\n2\r\nEOF\r\n", "ritorno a capo dentro un valore"},
        {"a CR in a line's code", header + "LINEA\r\n1\r2\r\n0\r\nEOF\r\n", "ritorno a capo dentro un valore"},
    };
    // A good run first leaves the earlier drawing, which every damaged sheet below must leave as
    // it is.
    MakeFile("Parcelio/FromConvert/A.cxf", kSheet);
    FakeFileListUi good({"A.cxf"});
    RunDxfConversion(good);
    const std::string earlier = Output("A.dxf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFile("Parcelio/FromConvert/A.cxf", c.sheet);
        FakeFileListUi ui({"A.cxf"});
        RunDxfConversion(ui);
        EXPECT_EQ(ui.messages,
                  std::vector<std::string>{"\nEsportazione files non riuscita per:\nA.cxf (" + std::string(c.reason) + ") !!!"});
        EXPECT_EQ(Output("A.dxf"), earlier);
        std::size_t files = 0;
        // Only A.dxf may be in the folder: a refused sheet leaves no other file beside it.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(OnC("Parcelio/ToConvert"))) ++files;
        EXPECT_EQ(files, 1u);
    }
}

// A refused sheet hands nothing on: a sheet without header after it takes
// the sheet number, scale and border class of the last good sheet, and is
// drawn as if the refused one were not there.
TEST_F(DxfConversionTest, ASheetAfterARefusedOneIsDrawnAsWithoutIt)
{
    // A border record with the given code; an empty code keeps the previous border class.
    const auto bordo = [](const std::string& code) {
        return "BORDO\r\n" + code + "\r\n18\r\n0\r\n1\r\n2\r\n3\r\n4\r\n0\r\n0\r\n";
    };
    // A sets the header and the STRADA1 class; C has no header and an empty border code, so both
    // come from the sheet before it.
    MakeFile("Parcelio/FromConvert/A.cxf", "MAPPA\r\nA123_0015A0\r\n2000\r\n" + bordo("STRADA1") + "EOF\r\n");
    MakeFile("Parcelio/FromConvert/C.cxf", bordo("") + "TESTO\r\nc\r\n18\r\n0\r\n1\r\n2\r\nEOF\r\n");
    FakeFileListUi alone({"A.cxf", "C.cxf"});
    RunDxfConversion(alone);
    // C after A alone is the reference drawing; its border falls on G_STRADE, which is checked
    // for.
    const std::string expected = Output("C.dxf");
    EXPECT_NE(expected.find("G_STRADE"), std::string::npos);

    const struct {
        std::string header;   // of the refused sheet, its values all other than A's
        std::string damage;
        const char* reason;
    } refused[] = {
        {"MAPPA\r\nB456_0002B1\r\n1000\r\n", "TESTO\r\nx\r\n18\r\n0\r\nabc\r\n2\r\n", "coordinata non numerica"},
        {"MAPPA\r\nB456_00\r02B1\r\n1000\r\n", "", "ritorno a capo dentro un valore"},
        {std::string("MAPPA\r\nB456_0002B1\r\n10\0" "00\r\n", 27), "", "carattere NUL dentro un valore"},
    };
    // B carries another header and the ACQUA2 class and is then refused, either by a bad
    // coordinate or by damage in its own header; C must come out exactly as after A alone.
    for (const auto& b : refused) {
        SCOPED_TRACE(b.reason);
        MakeFile("Parcelio/FromConvert/B.cxf", b.header + bordo("ACQUA2") + b.damage + "EOF\r\n");
        FakeFileListUi ui({"A.cxf", "B.cxf", "C.cxf"});
        RunDxfConversion(ui);
        EXPECT_EQ(ui.messages, std::vector<std::string>{"\nEsportazione files non riuscita per:"
                                                        "\nB.cxf (" + std::string(b.reason) + ") !!!"});
        EXPECT_EQ(Output("C.dxf"), expected);
    }
}

TEST_F(DxfConversionTest, MissingTemplateLeavesNoDrawing)
{
    // Without the template, the sheet fails before any entity is written, and no drawing is kept.
    std::filesystem::remove(OnC("Parcelio/Standard.txt"));
    MakeFile("Parcelio/FromConvert/A.cxf", kSheet);
    FakeFileListUi ui({"A.cxf"});
    RunDxfConversion(ui);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"\nEsportazione files non riuscita per:\nA.cxf (modello Standard.txt non leggibile) !!!"});
    EXPECT_FALSE(OutputExists("A.dxf"));
}

}  // namespace
}  // namespace quarvex
