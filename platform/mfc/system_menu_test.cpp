/*
 * Checks that the about entry is appended to a dialog's system menu only when both its string and
 * a system menu exist, and that choosing the entry reaches the dialog's system-command handler.
 * The menu is driven from a zero-delay timer queued before the right click, so the callback runs
 * while the popup is open. It records the entries and picks the last one.
 */
#include "platform/mfc/about_entry.h"

#include "platform/mfc/test_support.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace mfc {
namespace {

class AboutDialog : public test::ProbeDialog {
public:
    using ProbeDialog::ProbeDialog;
    // Every system command the dialog received, in order.
    std::vector<UINT> commands;

protected:
    void OnSysCommand(UINT nID, LPARAM) { commands.push_back(nID); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AboutDialog, test::ProbeDialog)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Opens the dialog's system menu with a right click and chooses its last entry.
QStringList ChooseLastEntry(CDialog& dialog)
{
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        // The popup opened by the click is the active popup widget; if it is missing, the
        // assertion returns from the callback.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? "-" : action->text());
        // Return triggers the active action, here the last one, which the test expects to be the
        // about entry.
        menu->setActiveAction(menu->actions().back());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    QWidget* window = dialog.GetSafeHwnd();
    window->show();
    // Point (2,2) lies inside the dialog, given in both window and global coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), window->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(window, &click);
    return entries;
}

TEST(SystemMenu, AboutEntrySendsItsCommand)
{
    // Dialog 4 has a system menu and dialog 6 has none; string 101 is the about text.
    test::UseResources("DIALOG 4 60 40 \"Menu\"\nSTYLE caption sysmenu\nEND\n"
                       "DIALOG 6 60 40 \"No menu\"\nEND\n"
                       "STRING 101 \"Infor&mazioni su Prova...\"\n");
    QStringList entries;
    AboutDialog dialog(4, [&entries](test::ProbeDialog& d) {
        AppendAboutEntry(d, 101);
        entries = ChooseLastEntry(d);
    });
    dialog.DoModal();
    EXPECT_EQ(entries, (QStringList{"-", "Infor&mazioni su Prova..."}));
    EXPECT_EQ(dialog.commands, std::vector<UINT>{IDM_ABOUTBOX});

    // No entry without the string, nor without a system menu.
    for (UINT id : {4u, 6u}) {
        test::ProbeDialog plain(id, [id](test::ProbeDialog& d) {
            // Dialog 4 asks for string 102, which does not exist; dialog 6 gets string 101 but has
            // no system menu.
            AppendAboutEntry(d, id == 4 ? 102 : 101);
            EXPECT_TRUE(!d.GetSystemMenu(FALSE) || d.GetSystemMenu(FALSE)->Items().empty()) << id;
        });
        plain.DoModal();
    }
}

}  // namespace
}  // namespace mfc
