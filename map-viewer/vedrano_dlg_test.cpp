/*
 * Shows the dialog and, once its event loop runs, presses F1 in it. It then checks that no further
 * top-level window appears and that the dialog stays the active modal one.
 */
#include "map-viewer/vedrano_dlg.h"

#include "platform/mfc/test_support.h"

#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

class ShownVedranoDlg : public CVedranoDlg {
public:
    std::function<void(ShownVedranoDlg&)> whenShown;

protected:
    BOOL OnInitDialog() override
    {
        CVedranoDlg::OnInitDialog();
        // A zero-delay timer runs the check after OnInitDialog returns and the dialog is shown.
        QTimer::singleShot(0, [this] { whenShown(*this); });
        return TRUE;
    }
};

int VisibleWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

TEST(VedranoDlg, F1OpensNothing)
{
    ShownVedranoDlg dialog;
    int before = 0, after = 0;
    dialog.whenShown = [&](ShownVedranoDlg& d) {
        before = VisibleWindows();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(d.GetSafeHwnd(), &f1);
        QApplication::processEvents();
        after = VisibleWindows();
        EXPECT_EQ(CDialog::ActiveModal(), &d);
        // Ending with IDOK lets DoModal's result show that the check ran.
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

}  // namespace
