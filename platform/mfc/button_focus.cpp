#include "platform/mfc/button_focus.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace mfc {
namespace {

class LeftPressFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
        return false;
    }
};

}  // namespace

// Qt gives the focus on a press of any mouse button to a widget that takes
// click focus: the button takes the focus by the tab key only, and on a left
// press here.
void TakeFocusOnLeftPressOnly(QAbstractButton& button)
{
    button.setFocusPolicy(Qt::TabFocus);
    button.installEventFilter(new LeftPressFocus(&button));
}

}  // namespace mfc
