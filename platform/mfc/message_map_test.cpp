/*
 * Checks dispatch through a dialog's message map: button clicks and commands reach the class's
 * handlers, a command with no entry does nothing, and IDOK reaches an OnOK override through the
 * base's entry. System commands reach the class's OnSysCommand, Escape and the close box cancel,
 * and Enter presses the last default button or else sends IDOK.
 */
#include "platform/mfc/message_map.h"

#include "platform/mfc/test_support.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <string>
#include <vector>

namespace mfc {
namespace {

class MapDialog : public test::ProbeDialog {
public:
    using ProbeDialog::ProbeDialog;
    std::vector<std::string> calls;

protected:
    void OnFirst() { calls.push_back("first"); }
    void OnSecond() { calls.push_back("second"); }
    // Records the call, then lets the base end the dialog with IDOK.
    void OnOK() override
    {
        calls.push_back("ok");
        ProbeDialog::OnOK();
    }
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        calls.push_back("sys " + std::to_string(nID) + " " + std::to_string(lParam));
        // The low four bits are masked off, so the about-box id with 3 in them is still caught
        // here and not passed to the base.
        if ((nID & 0xFFF0) != IDM_ABOUTBOX)
            ProbeDialog::OnSysCommand(nID, lParam);
    }

    DECLARE_MESSAGE_MAP()
};

// The table lists no IDOK entry; IDOK is found in a base table and reaches the override.
BEGIN_MESSAGE_MAP(MapDialog, test::ProbeDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(5, &MapDialog::OnFirst)
    ON_BN_CLICKED(9, &MapDialog::OnSecond)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dialog 3 has a system menu and one button; dialog 12 has two buttons, both marked
        // default.
        test::UseResources("DIALOG 3 50 50 \"Map\"\nSTYLE sysmenu\nbutton 5 0 0 20 10 \"First\"\nEND\n"
                           "DIALOG 12 50 50 \"Defaults\"\nbutton 5 0 0 20 10 \"First\" default\n"
                           "button 9 20 0 20 10 \"Second\" default\nEND\n");
    }
};

TEST_F(MessageMapTest, ClicksReachTheirHandlersAndBaseEntriesReachOverrides)
{
    MapDialog dialog(3, [](test::ProbeDialog& d) {
        static_cast<QAbstractButton*>(d.GetDlgItem(5)->GetSafeHwnd())->click();
        d.SendCommand(99);       // no entry: nothing happens
        d.SendCommand(IDOK);     // CDialog's entry, our OnOK
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"first", "ok"}));
}

TEST_F(MessageMapTest, SystemCommandsGoToTheHandlerAndCloseCancels)
{
    MapDialog dialog(3, [](test::ProbeDialog& d) {
        d.SendSysCommand(IDM_ABOUTBOX | 3, 7);
        // The about-box command is handled and not passed on, so the dialog keeps running.
        EXPECT_FALSE(d.IsEnding());
        d.SendSysCommand(SC_CLOSE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Each call records the id and the lParam. SC_CLOSE is 61536 and came with lParam 0.
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"sys 19 7", "sys 61536 0"}));
}

TEST_F(MessageMapTest, EscapeAndTheCloseBoxCancel)
{
    // Key 0 stands for closing the window through its close box.
    for (int key : {static_cast<int>(Qt::Key_Escape), 0}) {
        test::ProbeDialog dialog(3, [key](test::ProbeDialog& d) {
            if (key) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(d.GetSafeHwnd(), &press);
            } else {
                d.GetSafeHwnd()->close();
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << key;
    }
}

TEST_F(MessageMapTest, EnterPressesTheLastDefaultButtonElseSendsOk)
{
    const auto pressEnter = [](test::ProbeDialog& d) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.GetSafeHwnd(), &press);
    };
    MapDialog twoDefaults(12, pressEnter);
    EXPECT_EQ(twoDefaults.DoModal(), IDOK);   // the probe's own end: Enter did not close it
    // Enter clicked button 9, the later of the two defaults, and the dialog stayed open.
    EXPECT_EQ(twoDefaults.calls, std::vector<std::string>{"second"});

    MapDialog noDefault(3, pressEnter);
    EXPECT_EQ(noDefault.DoModal(), IDOK);
    // With no default button, Enter sends IDOK, which reaches OnOK.
    EXPECT_EQ(noDefault.calls, std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace mfc
