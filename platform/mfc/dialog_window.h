// The Qt window of a dialog. Keys and the close box turn into the commands that
// the platform sends: Escape and the close box cancel (IDCANCEL), Enter presses
// the focused push button, else the default button, else sends IDOK. The
// window manager's own menu cannot hold the dialog's system menu: a right
// click on the dialog's area opens it, and so does Alt+Space where no window
// manager takes that key, with its first entry highlighted when opened from
// the keyboard; its entries send system commands. An empty caption is an empty
// title. The dialog opens centred on its owner (dialog_placement.h), and the
// focus moves as the platform's dialog manager moves it (radio_group_tab.h,
// default_look.h).
#pragma once

#include "platform/mfc/dialog_template.h"

#include <QDialog>

class CDialog;

namespace mfc {

class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent);

    void ShowSystemMenu(const QPoint& globalPosition, bool fromKeyboard);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PressEnter();

    CDialog& owner_;
    bool placing_ = false;
};

}  // namespace mfc
