/*
 * Tests for the script writers on files made under the test prefix. Each run lists the DXF
 * drawings of ToConvert, writes the script, shows one message, then lists the input files again.
 * SetUp seeds those input files with two CXF maps whose case differs and a text file that is never
 * listed.
 */
#include "converter/script_writers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "converter/fake_file_list_ui.h"
#include "platform/win/test_prefix.h"

namespace quarvex {
namespace {

using testing::FakeFileListUi;
using Rows = std::vector<std::string>;

class ScriptWritersTest : public win::testing::TestPrefix {
protected:
    // ToConvert/Shape also makes ToConvert exist in tests that add no drawing.
    void SetUp() override
    {
        TestPrefix::SetUp();
        MakeFile("Parcelio/FromConvert/B.cxf");
        MakeFile("Parcelio/FromConvert/A.CXF");
        MakeFile("Parcelio/FromConvert/notes.txt");
        MakeFolder("Parcelio/ToConvert/Shape");
    }

    std::string Script(const char* name) const { return win::testing::Contents(OnC(std::string("Parcelio/") + name)); }
};

TEST_F(ScriptWritersTest, DwgScriptOpensAndSavesEveryDrawing)
{
    MakeFile("Parcelio/ToConvert/B.dxf");
    MakeFile("Parcelio/ToConvert/A.dxf");
    MakeFile("Parcelio/ToConvert/A.dwg");
    FakeFileListUi ui({"A.CXF"});
    RunScriptWriter(ScriptKind::Dwg, ui);
    // The file holds \r\n where AppendScriptLines puts \n. The drawings come in name order, A
    // before B, though B was made first. A.dwg is not listed.
    EXPECT_EQ(Script("CXFtoDWG.scr"),
              "_OPEN\r\nc:\\Parcelio\\ToConvert\\A.dxf\r\n_ZOOM\r\n_E\r\n_SAVEAS\r\n_R14\r\n"
              "c:\\Parcelio\\ToConvert\\A.dwg\r\n_CLOSE\r\n"
              "_OPEN\r\nc:\\Parcelio\\ToConvert\\B.dxf\r\n_ZOOM\r\n_E\r\n_SAVEAS\r\n_R14\r\n"
              "c:\\Parcelio\\ToConvert\\B.dwg\r\n_CLOSE\r\n");
    EXPECT_EQ(ui.messages, Rows{"\nCreazione dello SCRIPT riuscita !!!"});
    // While the message is open the list shows only the .dxf names. Afterwards the input rows are
    // back.
    EXPECT_EQ(ui.rowsAtMessage, (Rows{"A.dxf", "B.dxf"}));
    EXPECT_EQ(ui.rows, (Rows{"A.CXF", "B.cxf"}));
}

TEST_F(ScriptWritersTest, XrefScriptAttachesEveryDrawingAsDwg)
{
    MakeFile("Parcelio/ToConvert/PLAN.DXF");
    MakeFile("Parcelio/ToConvert/A.dxf");
    FakeFileListUi ui;
    RunScriptWriter(ScriptKind::Xref, ui);
    // PLAN.DXF is found despite its upper-case extension, and its output path ends in lower-case
    // dwg.
    EXPECT_EQ(Script("DWGtoXREF.scr"),
              "_XREF\r\n_A\r\nc:\\Parcelio\\ToConvert\\A.dwg\r\n0,0,0\r\n1\r\n1\r\n0\r\n"
              "_XREF\r\n_A\r\nc:\\Parcelio\\ToConvert\\PLAN.dwg\r\n0,0,0\r\n1\r\n1\r\n0\r\n");
    EXPECT_EQ(ui.messages, Rows{"\nCreazione dello SCRIPT riuscita !!!"});
}

TEST_F(ScriptWritersTest, DrawingNamesKeepTheirBase)
{
    std::string script;
    AppendScriptLines(script, ScriptKind::Dwg, "PLAN.DXF");
    // In memory each line ends with \n alone. The base keeps its case and the extension is written
    // in lower case.
    EXPECT_NE(script.find("\nc:\\Parcelio\\ToConvert\\PLAN.dxf\n"), std::string::npos);
    EXPECT_NE(script.find("\nc:\\Parcelio\\ToConvert\\PLAN.dwg\n"), std::string::npos);
}

// A name holding a line end would put lines of its own into the script, which
// AutoCAD runs as commands: such a drawing is left out and named.
TEST_F(ScriptWritersTest, NameWithALineEndIsLeftOut)
{
    MakeFile("Parcelio/ToConvert/A.dxf");
    MakeFile("Parcelio/ToConvert/B\n_SHELL\n.dxf");
    MakeFile("Parcelio/ToConvert/C\r.dxf");
    FakeFileListUi ui;
    RunScriptWriter(ScriptKind::Xref, ui);
    // Only A's lines are written. The message names both left-out drawings with their line ends as
    // they are, joined by \n and closed by " !!!".
    EXPECT_EQ(Script("DWGtoXREF.scr"), "_XREF\r\n_A\r\nc:\\Parcelio\\ToConvert\\A.dwg\r\n0,0,0\r\n1\r\n1\r\n0\r\n");
    EXPECT_EQ(ui.messages, Rows{"\nCreazione dello SCRIPT non riuscita per:\nB\n_SHELL\n.dxf\nC\r.dxf !!!"});
}

TEST_F(ScriptWritersTest, NoDrawingEmptiesTheScript)
{
    MakeFile("Parcelio/CXFtoDWG.scr", "_OPEN\r\nold\r\n");
    FakeFileListUi ui;
    RunScriptWriter(ScriptKind::Dwg, ui);
    // The script is written before the count is checked, so the earlier one is replaced by an
    // empty file.
    EXPECT_EQ(Script("CXFtoDWG.scr"), "");
    EXPECT_EQ(ui.messages, Rows{"\nNon esistono file DXF nella cartella ToConvert !!!"});
    EXPECT_EQ(ui.rows, (Rows{"A.CXF", "B.cxf"}));
}

// A script that cannot be written is named with the reason, and so are
// its earlier bytes' fate: a read-only or immutable script keeps them.
TEST_F(ScriptWritersTest, AScriptThatCannotBeWrittenIsNamedWithWhy)
{
    MakeFile("Parcelio/ToConvert/A.dxf");
    const struct {
        ScriptKind kind;
        const char* name;
        bool folder;   // a folder in its place; else a read-only file
        const char* told;
    } cases[] = {
        {ScriptKind::Xref, "DWGtoXREF.scr", true, "c:\\Parcelio\\DWGtoXREF.scr non apribile in scrittura: resta com'era"},
        {ScriptKind::Dwg, "CXFtoDWG.scr", false, "c:\\Parcelio\\CXFtoDWG.scr in sola lettura: resta com'era"},
        {ScriptKind::Xref, "DWGtoXREF.scr", false, "c:\\Parcelio\\DWGtoXREF.scr in sola lettura: resta com'era"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OnC(std::string("Parcelio/") + c.name);
        // Clears what an earlier case left at the path, such as the folder the first case made
        // where the third needs a file.
        std::filesystem::remove_all(path);
        if (c.folder) {
            MakeFolder(std::string("Parcelio/") + c.name);
        } else {
            MakeFile(std::string("Parcelio/") + c.name, "earlier\r\n");
            // Read-only for the owner, so the write is refused and the earlier bytes must survive.
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        }
        FakeFileListUi ui;
        RunScriptWriter(c.kind, ui);
        EXPECT_EQ(ui.messages, Rows{"\nCreazione dello SCRIPT non riuscita !!!\n" + std::string(c.told)});
        EXPECT_EQ(ui.rows, (Rows{"A.CXF", "B.cxf"}));
        if (!c.folder) {
            EXPECT_EQ(Script(c.name), "earlier\r\n");
        }
        // Restores full permission so that the next case and the fixture can remove the path.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace quarvex
