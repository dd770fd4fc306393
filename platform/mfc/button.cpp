#include "platform/mfc/button.h"

#include <QAbstractButton>

int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd.data());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd.data());
    if (!button || !button->isCheckable())
        return;
    // Qt keeps one radio button of a group checked; the program clears them itself.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(nCheck == BST_CHECKED);
    button->setAutoExclusive(exclusive);
}
