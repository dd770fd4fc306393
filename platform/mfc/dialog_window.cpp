#include "platform/mfc/dialog_window.h"

#include "platform/mfc/dialog.h"
#include "platform/mfc/dialog_units.h"
#include "platform/mfc/empty_title.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/wnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace mfc {

DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), owner_(owner)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialogTemplate.Has("sysmenu"))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(ToQt(dialogTemplate.caption));
    setFont(DialogFont(dialogTemplate.fontPoints, dialogTemplate.fontName));
    const QRect client = MapDialogRect({0, 0, dialogTemplate.cx, dialogTemplate.cy}, DialogBaseUnits(font()));
    if (dialogTemplate.Has("sizing"))
        resize(client.size());
    else
        setFixedSize(client.size());
    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemMenuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition)
{
    const CMenu* systemMenu = owner_.GetSystemMenu(FALSE);
    if (!systemMenu || systemMenu->Items().empty())
        return;
    QMenu menu(this);
    for (const CMenu::Item& item : systemMenu->Items()) {
        if (item.separator)
            menu.addSeparator();
        else
            menu.addAction(ToQt(item.text))->setData(item.id);
    }
    if (QAction* chosen = menu.exec(globalPosition))
        owner_.SendSysCommand(chosen->data().toUInt());
}

void DialogWindow::reject()
{
    owner_.SendCommand(IDCANCEL);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        owner_.SendCommand(IDCANCEL);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressEnter();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void DialogWindow::PressEnter()
{
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
    }
    for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isDefault()) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    owner_.SendCommand(IDOK);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The cancel handler decides; it ends the dialog through EndDialog.
    event->ignore();
    owner_.SendCommand(IDCANCEL);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    ShowSystemMenu(event->globalPos());
}

// Qt has made the window, and named it, just before it is shown.
void DialogWindow::showEvent(QShowEvent* event)
{
    KeepTitleEmpty(*this);
    QDialog::showEvent(event);
}

void DialogWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        KeepTitleEmpty(*this);
    QDialog::changeEvent(event);
}

}  // namespace mfc
