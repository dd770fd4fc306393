/*
 * Moves the default-button look to whichever push button of the dialog has the focus, and gives it
 * back to the dialog's own default when the focus moves to another of its controls.
 */
#include "platform/mfc/default_look.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace mfc {

// Being parented to the dialog, this object and its connection end with the dialog.
DefaultLook::DefaultLook(QDialog& dialog) : QObject(&dialog), dialog_(dialog)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

// Focus that goes to another window (a menu, a message box) changes nothing.
void DefaultLook::FocusMoved(QWidget* now)
{
    if (!now || now->window() != &dialog_)
        return;
    auto* button = qobject_cast<QPushButton*>(now);
    if (button && button->parentWidget() == &dialog_) {
        // The dialog's own default is remembered only once, before any marking, because marking
        // changes isDefault on the other buttons. The QPointer becomes null if that button is
        // deleted.
        if (!lent_) {
            dialogDefault_ = nullptr;
            for (QPushButton* other : dialog_.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
                if (other->isDefault())
                    dialogDefault_ = other;
            lent_ = true;
        }
        MarkDefault(button);
    } else if (lent_) {
        lent_ = false;
        MarkDefault(dialogDefault_.data());
    }
}

void DefaultLook::MarkDefault(QPushButton* chosen)
{
    // Only buttons that are direct children are considered, matching the parent check in
    // FocusMoved.
    for (QPushButton* button : dialog_.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (button != chosen)
            button->setDefault(false);
    if (chosen)
        chosen->setDefault(true);
}

}  // namespace mfc
