/*
 * DialogWindow is the Qt dialog shown for a CDialog. It takes its flags, font and size from the
 * template, and turns Escape, Enter, the close box and system-menu choices into commands sent to
 * the owner rather than closing itself; the owner ends the dialog. Placement runs twice, before
 * showing and again at the first expose; placing_ and an event filter on the window handle carry
 * that state from showEvent to eventFilter.
 */
#include "platform/mfc/dialog_window.h"

#include "platform/mfc/default_look.h"
#include "platform/mfc/dialog.h"
#include "platform/mfc/dialog_placement.h"
#include "platform/mfc/dialog_units.h"
#include "platform/mfc/empty_title.h"
#include "platform/mfc/radio_group_tab.h"
#include "platform/mfc/text_edge.h"
#include "platform/mfc/wnd.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

namespace mfc {
namespace {

// Runs the menu until it closes and gives the entry chosen, or null. Qt's own
// run of a menu highlights nothing, whereas a menu opened from the keyboard
// has its first entry highlighted.
QAction* RunMenu(QMenu& menu, const QPoint& globalPosition, bool highlightFirst)
{
    QAction* chosen = nullptr;
    QEventLoop loop;
    QObject::connect(&menu, &QMenu::triggered, &loop, [&chosen](QAction* action) { chosen = action; });
    // Queued, so the loop quits only after the current event is handled, and a triggered signal
    // sent during the same handling is still recorded.
    QObject::connect(&menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // popup returns at once; the local loop is what waits for the menu to close.
    menu.popup(globalPosition);
    if (highlightFirst) {
        for (QAction* action : menu.actions()) {
            // Separators cannot be highlighted, so the first other entry is chosen.
            if (!action->isSeparator()) {
                menu.setActiveAction(action);
                break;
            }
        }
    }
    loop.exec();
    return chosen;
}

}  // namespace

DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), owner_(owner)
{
    // CustomizeWindowHint with only the title hint leaves off the manager's buttons; sysmenu adds
    // the system menu and the close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialogTemplate.Has("sysmenu"))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(ToQt(dialogTemplate.caption));
    setFont(DialogFont(dialogTemplate.fontPoints, dialogTemplate.fontName));
    // The client size is measured with the font just set, so setFont must come first.
    const QRect client = MapDialogRect({0, 0, dialogTemplate.cx, dialogTemplate.cy}, DialogBaseUnits(font()));
    if (dialogTemplate.Has("sizing"))
        resize(client.size());
    else
        setFixedSize(client.size());
    // Owned by the window; Alt+Space opens the system menu at the window's top-left as if from the
    // keyboard.
    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemMenuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0)), true); });
    new DefaultLook(*this);
}

void DialogWindow::ShowSystemMenu(const QPoint& globalPosition, bool fromKeyboard)
{
    // No system menu, or an empty one, opens nothing. Each item's id rides in its action's data
    // and goes back as the system command.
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
    if (QAction* chosen = RunMenu(menu, globalPosition, fromKeyboard))
        owner_.SendSysCommand(chosen->data().toUInt());
}

void DialogWindow::reject()
{
    owner_.SendCommand(IDCANCEL);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys with any modifier besides the keypad's go to Qt unchanged, so Shift+Enter is not
    // handled here but keypad Enter is.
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
    // The order is: the focused push button, else the first direct-child push button marked
    // default, which swallows Enter when disabled, else IDOK.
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
    ShowSystemMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
}

// Qt has made the window, and named it, just before it is shown. A window
// manager tells the frame it gives the window once the window is on screen:
// the place is then taken again with that frame.
void DialogWindow::showEvent(QShowEvent* event)
{
    KeepTitleEmpty(*this);
    // Only a show that the program asks for is placed; a spontaneous one from the window system
    // leaves the window where it is.
    if (!event->spontaneous()) {
        CentreOnOwner(*this);
        placing_ = true;
        windowHandle()->installEventFilter(this);
    }
    QDialog::showEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Runs once: the flag and the filter are cleared before the second centring.
    if (placing_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        placing_ = false;
        windowHandle()->removeEventFilter(this);
        CentreOnOwner(*this);
    }
    return QDialog::eventFilter(watched, event);
}

bool DialogWindow::focusNextPrevChild(bool next)
{
    // The base focus step is passed in as a callback, for TabAcrossRadioGroups to call when it
    // needs Qt's order.
    return TabAcrossRadioGroups(*this, next, [this](bool forward) { return QDialog::focusNextPrevChild(forward); });
}

void DialogWindow::changeEvent(QEvent* event)
{
    // Every title change goes through KeepTitleEmpty, as every show does.
    if (event->type() == QEvent::WindowTitleChange)
        KeepTitleEmpty(*this);
    QDialog::changeEvent(event);
}

}  // namespace mfc
