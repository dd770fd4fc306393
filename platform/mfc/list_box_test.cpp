/*
 * Runs each check inside a real modal dialog built from a small resource script, so the controls
 * are the widgets the program itself gets. The tests cover case-folded sorting, rows that keep
 * their bytes while showing converted text, selection through a second handle bound by data
 * exchange, wildcard listing of files, and a sorted combo box whose rows leave its edit text
 * alone.
 */
#include "platform/mfc/list_box.h"

#include "platform/mfc/combo_box.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/test_support.h"

#include <QComboBox>
#include <QListWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace mfc {
namespace {

// Sized from GetCount first, so each GetText fills its own slot; GetText's return value is
// ignored.
std::vector<std::string> Rows(const CListBox& list)
{
    std::vector<std::string> rows(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetText(i, rows[static_cast<std::size_t>(i)]);
    return rows;
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialog 9 holds a sorted list box (id 1), an unsorted one (id 2) and a sorted combo box
        // (id 3).
        test::UseResources("DIALOG 9 100 100 \"Lists\"\n"
                           "listbox 1 0 0 50 50 \"\" sort\n"
                           "listbox 2 50 0 50 50 \"\"\n"
                           "combobox 3 0 50 50 50 \"\" sort\n"
                           "END\n");
    }

    // The probe runs while the dialog is modal; the dialog must then end with IDOK, or the test
    // fails.
    void WithDialog(const std::function<void(test::ProbeDialog&)>& probe)
    {
        test::ProbeDialog dialog(9, probe);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
};

TEST_F(ListBoxTest, SortedListIgnoresCaseAndUnsortedKeepsOrder)
{
    WithDialog([](test::ProbeDialog& d) {
        auto& sorted = *static_cast<CListBox*>(d.GetDlgItem(1));
        auto& plain = *static_cast<CListBox*>(d.GetDlgItem(2));
        for (const char* name : {"b.cxf", "A.CXF", "BA.cxf", "a.cxf", "c.cxf", "B_2.CXF"}) {
            sorted.AddString(name);
            plain.AddString(name);
        }
        // Letters fold to lower case, so '_' sorts before them; equal names keep
        // the order they came in.
        EXPECT_EQ(Rows(sorted), (std::vector<std::string>{"A.CXF", "a.cxf", "b.cxf", "B_2.CXF", "BA.cxf", "c.cxf"}));
        EXPECT_EQ(Rows(plain), (std::vector<std::string>{"b.cxf", "A.CXF", "BA.cxf", "a.cxf", "c.cxf", "B_2.CXF"}));
        // "B" sorts after "A.CXF" and "a.cxf" and before "b.cxf", because a name sorts before any
        // longer name it begins; so it lands at row 2.
        EXPECT_EQ(sorted.AddString("B"), 2);
    });
}

TEST_F(ListBoxTest, RowsKeepTheirBytesWhateverTheyShow)
{
    WithDialog([](test::ProbeDialog& d) {
        auto& list = *static_cast<CListBox*>(d.GetDlgItem(1));
        // The row comes first in the sorted box because 'C' folds below 'Q'.
        const std::string latin1 = "Citt\xe0.cxf";   // not valid UTF-8
        list.AddString(latin1);
        list.AddString("Quantit\xc3\xa0.cxf");
        std::string text;
        // Nine bytes go in and nine come back, with the byte that is not UTF-8 unchanged.
        EXPECT_EQ(list.GetText(0, text), 9);
        EXPECT_EQ(text, latin1);
        auto* widget = static_cast<QListWidget*>(list.GetSafeHwnd());
        // The item still shows readable text, given here in UTF-8, although the stored bytes are
        // not valid UTF-8.
        EXPECT_EQ(widget->item(0)->text(), QString::fromUtf8("Citt\xc3\xa0.cxf"));
        EXPECT_EQ(widget->item(1)->text(), QString::fromUtf8("Quantit\xc3\xa0.cxf"));
        // Only rows 0 and 1 exist.
        EXPECT_EQ(list.GetText(2, text), LB_ERR);
    });
}

TEST_F(ListBoxTest, SelectionAndReset)
{
    WithDialog([](test::ProbeDialog& d) {
        CListBox list;   // a member bound as dialog data exchange binds it
        CDataExchange exchange(&d, FALSE);
        DDX_Control(&exchange, 2, list);
        list.AddString("x");
        list.AddString("y");
        EXPECT_EQ(list.GetCurSel(), -1);
        EXPECT_EQ(list.SetCurSel(1), 1);
        EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(2))->GetCurSel(), 1);
        // Row 2 is past the end, so the call fails and row 1 stays selected.
        EXPECT_EQ(list.SetCurSel(2), LB_ERR);
        EXPECT_EQ(list.GetCurSel(), 1);
        list.ResetContent();
        EXPECT_EQ(list.GetCount(), 0);
    });
}

TEST_F(ListBoxTest, DirListsMatchingFilesOnly)
{
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "mfc_dir_test";
    std::filesystem::remove_all(folder);
    // A folder whose name matches the pattern, two matching files and one file that does not
    // match.
    std::filesystem::create_directories(folder / "folder.cxf");
    for (const char* name : {"b.cxf", "A.CXF", "notes.txt"})
        std::ofstream(folder / name) << "x";
    WithDialog([&folder](test::ProbeDialog& d) {
        auto& list = *static_cast<CListBox*>(d.GetDlgItem(1));
        // Two names are added: the folder "folder.cxf" matches the wildcard but is left out.
        EXPECT_EQ(list.Dir((folder / "*.cxf").string()), 2);
        // List box 1 is sorted, so "A.CXF" comes before "b.cxf" whatever order the files are found
        // in.
        EXPECT_EQ(Rows(list), (std::vector<std::string>{"A.CXF", "b.cxf"}));
    });
    std::filesystem::remove_all(folder);
}

TEST_F(ListBoxTest, ComboRowsDoNotChangeItsText)
{
    WithDialog([](test::ProbeDialog& d) {
        auto& combo = *static_cast<CComboBox*>(d.GetDlgItem(3));
        combo.SetWindowText("typed");
        combo.AddString("zeta");
        combo.AddString("Alpha");
        std::string text;
        combo.GetWindowText(text);
        EXPECT_EQ(text, "typed");
        // Adding rows selects none of them, so the edit text stays as typed.
        EXPECT_EQ(static_cast<QComboBox*>(combo.GetSafeHwnd())->currentIndex(), -1);
        combo.GetLBText(0, text);
        EXPECT_EQ(text, "Alpha");
        combo.AddString("Citt\xe0");
        // In the sorted combo box the rows run "Alpha", the Latin-1 row, then "zeta". Selecting
        // row 1 puts that row's exact bytes into the window text.
        EXPECT_EQ(combo.SetCurSel(1), 1);
        combo.GetWindowText(text);
        EXPECT_EQ(text, "Citt\xe0");
    });
}

}  // namespace
}  // namespace mfc
