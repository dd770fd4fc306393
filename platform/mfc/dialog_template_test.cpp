/*
 * Checks ParseResources on a full resource text and on faulty ones. Fields and styles must land
 * where the grammar puts them, quoted bytes must pass through unchanged, and each fault's message
 * must name the line it was found on.
 */
#include "platform/mfc/dialog_template.h"

#include <gtest/gtest.h>

namespace mfc {
namespace {

TEST(DialogTemplate, ReadsDialogsStringsAndPictures)
{
    std::string error;
    // The text mixes \n and \r\n endings and holds a comment line, a blank line, doubled quotes in
    // a caption and a control id of -1.
    auto set = ParseResources("# pictures and texts\n"
                              "DIALOG 102 246 205 \"Conversione \"\"CXF\"\" ...\"\r\n"
                              "  FONT 8 \"MS Sans Serif\"\n"
                              "  STYLE caption sysmenu sizing\n"
                              "  listbox 1004 15 17 98 174 \"\" sort notify vscroll nointegralheight\n"
                              "  bitmap -1 131 13 99 30 \"149\" center sunken\n"
                              "  button 1005 131 165 100 14 \"SHP (Gauss Boaga)\" default disabled\n"
                              "  activex 1000 15 12 296 168 \"{8718C658-8956-11D2-BD21-0060B0A12A50}\" \"v.state\"\n"
                              "  activex 241 7 7 570 375 \"{8718C658-8956-11D2-BD21-0060B0A12A50}\" disabled\n"
                              "END\n"
                              "\n"
                              "STRING 101 \"Infor&mazioni su Quarvex...\"\n"
                              "ICON 128 \"program.png\"\n"
                              "BITMAP 149 \"banner.png\"\n",
                              error);
    ASSERT_TRUE(set) << error;
    const DialogTemplate& dialog = set->dialogs.at(102);
    // Each doubled quote of the caption comes back as one quote.
    EXPECT_EQ(dialog.caption, "Conversione \"CXF\" ...");
    EXPECT_EQ(dialog.cx, 246);
    EXPECT_EQ(dialog.cy, 205);
    EXPECT_EQ(dialog.fontName, "MS Sans Serif");
    EXPECT_TRUE(dialog.Has("sizing"));
    EXPECT_FALSE(dialog.Has("modalframe"));
    // Five controls: the FONT and STYLE lines are not controls.
    ASSERT_EQ(dialog.controls.size(), 5u);
    const ControlTemplate& list = dialog.controls[0];
    EXPECT_EQ(list.kind, ControlKind::ListBox);
    EXPECT_EQ(list.id, 1004);
    EXPECT_EQ(list.rect.x, 15);
    EXPECT_EQ(list.rect.cy, 174);
    EXPECT_TRUE(list.Has("nointegralheight"));
    // A negative id is kept as written, and the picture reference stays text.
    EXPECT_EQ(dialog.controls[1].id, -1);
    EXPECT_EQ(dialog.controls[1].text, "149");
    EXPECT_TRUE(dialog.controls[2].Has("default"));
    EXPECT_TRUE(dialog.controls[2].Has("disabled"));
    EXPECT_EQ(dialog.controls[3].kind, ControlKind::ActiveX);
    EXPECT_EQ(dialog.controls[3].text, "{8718C658-8956-11D2-BD21-0060B0A12A50}");
    // The second quoted text of an activex line becomes its state file; where a style follows the
    // class text instead, the state file stays empty.
    EXPECT_EQ(dialog.controls[3].stateFile, "v.state");
    EXPECT_EQ(dialog.controls[4].stateFile, "");
    EXPECT_TRUE(dialog.controls[4].Has("disabled"));
    EXPECT_EQ(set->strings.at(101), "Infor&mazioni su Quarvex...");
    EXPECT_EQ(set->icons.at(128), "program.png");
    EXPECT_EQ(set->bitmaps.at(149), "banner.png");
}

TEST(DialogTemplate, TextsAreBytes)
{
    std::string error;
    // Bytes outside ASCII pass through Tokenize as they stand; nothing is decoded.
    auto set = ParseResources("STRING 1 \"Quantit\xc3\xa0 \xe8\"\n", error);
    ASSERT_TRUE(set) << error;
    EXPECT_EQ(set->strings.at(1), "Quantit\xc3\xa0 \xe8");
}

TEST(DialogTemplate, FaultsNameTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"DIALOG 1 10 10 \"x\"\nwidget 5 0 0 1 1 \"\"\nEND\n", "line 2: unknown control kind: widget"},
        {"DIALOG 1 10 10 \"x\"\nlistbox 5 0 0 1 1 \"\" sorted\nEND\n", "line 2: unknown style: sorted"},
        {"DIALOG 1 10 10 \"x\"\nbutton 5 0 0 1 \"OK\"\nEND\n", "line 2: a control takes id, x, y, width, height and text"},
        {"DIALOG 1 10 10 \"x\"\nbutton 5 0 a 1 1 \"OK\"\nEND\n", "line 2: not a number: a"},
        {"DIALOG 1 10 10 \"x\"\nbutton 5 0 0 1 1 OK\nEND\n", "line 2: text must be quoted: OK"},
        {"DIALOG 1 10 10 \"x\"\nbutton 5 0 0 1 1 \"a\"\nbutton 5 0 0 1 1 \"b\"\nEND\n",
         "line 3: control id used twice: 5"},
        {"DIALOG 1 10 10 \"x\"\nstatic -1 0 0 1 1 \"a\nEND\n", "line 2: unterminated text"},
        {"DIALOG 1 10 10 \"x\"\nSTYLE caption thin\nEND\n", "line 2: unknown style: thin"},
        {"DIALOG 1 10 10 \"x\"\n", "line 2: DIALOG 1 has no END"},
        {"STRING 1 \"a\"\nSTRING 1 \"b\"\n", "line 2: string id used twice: 1"},
        {"MENU 1 \"a\"\n", "line 1: unknown statement: MENU"},
        {"ICON 1\n", "line 1: ICON takes 2 values"},
        {"DIALOG 1 10 10 \"x\"\nactivex 5 0 0 1 1 \"{C}\" \"a.state\" \"b.state\"\nEND\n",
         "line 2: unknown style: b.state"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseResources(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace mfc
