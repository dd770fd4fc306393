/*
 * Tests DialogBatchUi inside a probe dialog built from a resource script with one sorted list box.
 * Message boxes are answered by a scripted UI hook, and stderr is captured to check what the hook
 * shows of each box.
 */
#include "converter/dialog_batch_ui.h"

#include "platform/mfc/list_box.h"
#include "platform/mfc/test_support.h"
#include "platform/mfc/ui_hook.h"

namespace quarvex {
namespace {

class DialogBatchUiTest : public ::testing::Test {
protected:
    // Control 1004 is a sorted list box, so rows come back in name order, not the order they were
    // added.
    void SetUp() override { mfc::test::UseResources("DIALOG 5 100 100 \"Lista\"\nlistbox 1004 0 0 90 90 \"\" sort\nEND\n"); }
    void TearDown() override { mfc::StopUiHook(); }

    void WithUi(const std::function<void(DialogBatchUi&, CListBox&)>& use)
    {
        mfc::test::ProbeDialog dialog(5, [&use](mfc::test::ProbeDialog& d) {
            auto& list = *static_cast<CListBox*>(d.GetDlgItem(1004));
            DialogBatchUi ui(list);
            use(ui, list);
        });
        // The callback runs inside the modal dialog, which must close with IDOK.
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
};

TEST_F(DialogBatchUiTest, ReadsAndSelectsTheListRows)
{
    WithUi([](DialogBatchUi& ui, CListBox& list) {
        list.AddString("b.cxf");
        list.AddString("A.cxf");
        EXPECT_EQ(ui.FileCount(), 2);
        // b.cxf was added first but sorts after A.cxf.
        EXPECT_EQ(ui.FileName(0), "A.cxf");
        ui.SelectFile(1);
        EXPECT_EQ(list.GetCurSel(), 1);
    });
}

TEST_F(DialogBatchUiTest, AnswersComeFromTheMessageBox)
{
    std::string error;
    // Only three answers are scripted, so the fourth box finds none left.
    mfc::StartUiHook(*mfc::ParseUiScript("answer OK\nanswer Cancel\nanswer OK\n", error));
    ::testing::internal::CaptureStderr();
    WithUi([](DialogBatchUi& ui, CListBox&) {
        EXPECT_EQ(ui.Ask("Creo un unico file Shape o Annulla per files singoli", Buttons::OkCancel), Answer::Ok);
        EXPECT_EQ(ui.Ask("Creo un unico file Shape o Annulla per files singoli", Buttons::OkCancel), Answer::Cancel);
        EXPECT_EQ(ui.Ask("\nEsportazione files avvenuta !!!", Buttons::Ok), Answer::Ok);
        // Steps run out: the box is closed without a button.
        EXPECT_EQ(ui.Ask("Creo un unico file Shape o Annulla per files singoli", Buttons::OkCancel), Answer::Cancel);
        // With the script spent, an OK-only box is still expected to answer Ok.
        EXPECT_EQ(ui.Ask("\nEsportazione files avvenuta !!!", Buttons::Ok), Answer::Ok);
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The success text must appear in the captured stderr with its line end shown as "\n".
    EXPECT_NE(err.find("): \\nEsportazione files avvenuta !!!\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace quarvex
