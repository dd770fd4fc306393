/*
 * Tests the hook against two dialogs built from text resources. The outer one has buttons, a
 * sorted list, an edit field and a static text; the inner one is opened from a button. HookDialog
 * logs each handler's result in a shared vector, so a test can check the order in which steps
 * reached handlers, and Run can capture standard error to check dumps and message-box lines.
 * Further tests cover shots, file-dialog replies and their buffer size, the filter conversion, and
 * the exit code and message of each failing step.
 */
#include "platform/mfc/ui_hook.h"

#include "platform/mfc/file_dialog.h"
#include "platform/mfc/list_box.h"
#include "platform/mfc/message_box.h"
#include "platform/mfc/test_support.h"
#include "platform/mfc/win_app.h"

#include <QImage>

#include <filesystem>

namespace mfc {
namespace {

class HookDialog : public CDialog {
public:
    // The log is held by reference, so nested dialogs write into the outer dialog's vector, which
    // must outlive them.
    HookDialog(UINT id, std::vector<std::string>& log) : CDialog(id), log_(log) {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Only dialog 10 has list 30; the names are added unsorted, one with a line end, to test
        // sorting and the escaping of dumps.
        if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(30)))
            for (const char* name : {"b.cxf", "A.cxf", "c.CXF", "d\nd.cxf"})
                list->AddString(name);
        return TRUE;
    }
    void OnNested()
    {
        HookDialog nested(11, log_);
        // Logged after DoModal returns, so "nested N" follows everything the inner dialog logged.
        log_.push_back("nested " + std::to_string(nested.DoModal()));
    }
    // Logs the reply's id, e.g. "ask 2" for Cancel.
    void OnAsk() { log_.push_back("ask " + std::to_string(AfxMessageBox("Creo\nfile", MB_OKCANCEL))); }
    void OnOK() override
    {
        log_.push_back("ok");
        CDialog::OnOK();
    }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        // The low four bits are masked off before comparing; 16 is IDM_ABOUTBOX.
        if ((nID & 0xFFF0) == IDM_ABOUTBOX)
            log_.push_back("about");
        else
            CDialog::OnSysCommand(nID, lParam);
    }

    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& log_;
};

BEGIN_MESSAGE_MAP(HookDialog, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(20, &HookDialog::OnNested)
    ON_BN_CLICKED(21, &HookDialog::OnAsk)
END_MESSAGE_MAP()

class UiHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UseResources("DIALOG 10 120 80 \"Outer\"\n"
                           "button 1 0 0 30 14 \"OK\"\n"
                           "button 20 30 0 30 14 \"Nested\"\n"
                           "button 21 60 0 30 14 \"Ask\"\n"
                           "button 22 90 0 30 14 \"Off\" disabled\n"
                           "listbox 30 0 20 60 40 \"\" sort\n"
                           "edit 31 60 20 60 12 \"\"\n"
                           "static 32 60 40 60 12 \"Testo\"\n"
                           "END\n"
                           "DIALOG 11 60 40 \"Inner\"\n"
                           "button 1 0 0 30 14 \"OK\"\n"
                           "button 21 30 0 30 14 \"Ask\"\n"
                           "END\n");
    }
    // Stopped after each test, so the next one does not inherit leftover steps.
    void TearDown() override { StopUiHook(); }

    // Runs dialog 10 under the script; returns its result.
    INT_PTR Run(const std::string& script)
    {
        std::string error;
        auto steps = ParseUiScript(script, error);
        EXPECT_TRUE(steps) << error;
        StartUiHook(std::move(*steps));
        HookDialog dialog(10, log);
        // Returns only once the steps have run out and the dialog has been cancelled.
        return dialog.DoModal();
    }

    // The same, with what went to standard error.
    INT_PTR Run(const std::string& script, std::string& err)
    {
        ::testing::internal::CaptureStderr();
        const INT_PTR result = Run(script);
        err = ::testing::internal::GetCapturedStderr();
        return result;
    }

    std::vector<std::string> log;
};

TEST_F(UiHookTest, StepsDriveDialogsInOrderAndNestedDialogsTakeTheirOwn)
{
    std::string err;
    // Trace: the dump lists the sorted rows, the disabled button 22 does nothing, and box 21 gets
    // Cancel. Button 20 opens Inner, which takes syscmd, its own Ask with OK, and click 1 closing
    // it. The last two dumps run on Outer.
    const INT_PTR result = Run("dump 30\n"
                               "select 30 1\n"
                               "type 31 Citt\xe0 e mare\n"
                               "click 22\n"
                               "click 21\n"
                               "answer Cancel\n"
                               "click 20\n"
                               "syscmd 16\n"
                               "click 21\n"
                               "answer OK\n"
                               "click 1\n"
                               "dump 31\n"
                               "dump 32\n",
                               err);
    EXPECT_EQ(result, IDCANCEL);   // the steps ran out: cancelled
    // "about", "ask 1" and "ok" come from the inner dialog, before the outer one logs "nested 1".
    EXPECT_EQ(log, (std::vector<std::string>{"ask 2", "about", "ask 1", "ok", "nested 1"}));
    // A line end inside a text is written as \n, as in a message box's line.
    EXPECT_EQ(err, "30: A.cxf\n30: b.cxf\n30: c.CXF\n30: d\\nd.cxf\n"
                   "MessageBox(Prova): Creo\\nfile\n"
                   "MessageBox(Prova): Creo\\nfile\n"
                   "31: Citt\xe0 e mare\n"
                   "32: Testo\n");
}

TEST_F(UiHookTest, WhenStepsRunOutBoxesAndDialogsAreCancelled)
{
    std::string err;
    // The inner dialog is cancelled first, which logs "nested 2", then the outer one.
    EXPECT_EQ(Run("click 20\n", err), IDCANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"nested 2"}));
    log.clear();
    // The OK/Cancel box gets its escape reply, IDCANCEL, which is 2.
    EXPECT_EQ(Run("click 21\n", err), IDCANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"ask 2"}));
    EXPECT_EQ(err, "MessageBox(Prova): Creo\\nfile\n");
}

TEST_F(UiHookTest, ShotSavesTheActiveDialog)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / "hook shot.png";
    Run("shot " + path.string() + "\n");
    const QImage picture(QString::fromStdString(path.string()));
    // The saved picture must match the size of a freshly opened dialog 10.
    test::ProbeDialog probe(10, [&picture](test::ProbeDialog& d) { EXPECT_EQ(picture.size(), d.GetSafeHwnd()->size()); });
    probe.DoModal();
    std::filesystem::remove(path);
}

TEST_F(UiHookTest, FileDialogTakesFilesAndChecksTheBufferSize)
{
    std::string error;
    // The three file steps are taken by the three DoModal calls below, in order.
    StartUiHook(*ParseUiScript("files /tmp/a.cxf /tmp/b.cxf\nfiles\nfiles /tmp/c.cxf\n", error));
    CFileDialog dialog(TRUE, "CXF", nullptr, OFN_ALLOWMULTISELECT, "File di tipo .CXF|*.cxf||");
    // A 10000-character buffer easily fits both paths.
    dialog.m_ofn.nMaxFile = 10000;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    POSITION pos = dialog.GetStartPosition();
    EXPECT_EQ(dialog.GetNextPathName(pos), "/tmp/a.cxf");
    EXPECT_EQ(dialog.GetNextPathName(pos), "/tmp/b.cxf");
    // The position is 0 after the last path.
    EXPECT_EQ(pos, 0u);
    // The bare "files" step gives no paths, hence IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    dialog.m_ofn.nMaxFile = 11;   // "/tmp/c.cxf" and two zeros need 12
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A buffer that is too small gives Cancel and leaves no selection.
    EXPECT_EQ(dialog.GetStartPosition(), 0u);
}

TEST(FileDialog, FilterAndBufferRules)
{
    // Each name-and-pattern pair becomes "name (patterns)", with ";" between patterns turned into
    // a blank and pairs joined by ";;".
    EXPECT_EQ(QtNameFilters("File di tipo .CXF|*.cxf||"), "File di tipo .CXF (*.cxf)");
    EXPECT_EQ(QtNameFilters("Mappe|*.cxf;*.sup|Tutti|*.*||"), "Mappe (*.cxf *.sup);;Tutti (*.*)");
    // A folder and each name, each ended by a zero, then one more zero.
    EXPECT_EQ(SelectionBufferLength({"/m/a.cxf", "/m/bb.cxf"}), 3u + 6 + 7 + 1);
    // A single name takes the full path, 8 characters, plus two zeros.
    EXPECT_EQ(SelectionBufferLength({"/m/a.cxf"}), 10u);
}

TEST_F(UiHookTest, StepsThatCannotBeCarriedOutEndTheProgramWithCode3)
{
    // The threadsafe style runs each death test in a freshly started copy of the test binary
    // instead of forking the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 99\n", "line 1: the active dialog has no control 99"},
        {"click 30\n", "line 1: control 30 is not a button"},
        {"select 30 4\n", "line 1: control 30 has no row 4"},
        {"select 31 0\n", "line 1: control 31 is not a list or combo box"},
        {"type 32 x\n", "line 1: control 32 is not an edit field or combo box"},
        {"answer OK\n", "line 1: answer, but no message box is open"},
        {"files\n", "line 1: files, but no file dialog is open"},
        {"click 21\nclose\n", "line 2: a message box is open and takes only answer"},
        {"click 21\nanswer Yes\n", "line 2: the message box has no button Yes"},
        {"shot /nonexistent/folder/x.png\n", "line 1: cannot save the picture"},
    };
    for (const auto& c : cases) {
        // Each case must exit with code 3, and standard error must match the expected message as a
        // regular expression.
        EXPECT_EXIT(Run(c.script), ::testing::ExitedWithCode(kUiScriptFailure), c.error) << c.script;
    }
}

}  // namespace
}  // namespace mfc
