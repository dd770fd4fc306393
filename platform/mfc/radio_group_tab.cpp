#include "platform/mfc/radio_group_tab.h"

#include <QRadioButton>

namespace mfc {
namespace {

QRadioButton* GroupedRadio(QWidget* widget)
{
    auto* radio = qobject_cast<QRadioButton*>(widget);
    return radio && radio->autoExclusive() ? radio : nullptr;
}

bool InSameGroup(const QRadioButton& radio, QWidget* other)
{
    const QRadioButton* grouped = GroupedRadio(other);
    return grouped && grouped->parentWidget() == radio.parentWidget();
}

// The group's stop: its checked button, else its first; disabled or hidden
// buttons are passed over.
void FocusGroupStop(QRadioButton& landed, bool next)
{
    QRadioButton* stop = nullptr;
    for (QRadioButton* radio : landed.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (!InSameGroup(landed, radio) || !radio->isEnabled() || !radio->isVisibleTo(landed.window()))
            continue;
        if (!stop || radio->isChecked())
            stop = radio;
        if (radio->isChecked())
            break;
    }
    if (stop && stop != &landed)
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace

bool TabAcrossRadioGroups(QWidget& window, bool next, const std::function<bool(bool)>& step)
{
    QWidget* from = window.focusWidget();
    // At most one step for every widget of the window, in case only the group
    // takes the focus.
    for (qsizetype left = window.findChildren<QWidget*>().size() + 1; left > 0; --left) {
        if (!step(next))
            return false;
        QRadioButton* radio = GroupedRadio(window.focusWidget());
        if (!radio || !InSameGroup(*radio, from)) {
            if (radio)
                FocusGroupStop(*radio, next);
            return true;
        }
    }
    return true;
}

}  // namespace mfc
