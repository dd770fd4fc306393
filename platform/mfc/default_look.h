// The default look follows the focus as the platform draws it: a push button
// with the focus looks like the default, and the dialog's own default looks so
// again once the focus leaves the push buttons. What Enter presses follows the
// same rule (the focused push button, else the default).
#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QPushButton;

namespace mfc {

class DefaultLook : public QObject {
public:
    explicit DefaultLook(QDialog& dialog);

private:
    void FocusMoved(QWidget* now);
    void MarkDefault(QPushButton* chosen);

    QDialog& dialog_;
    QPointer<QPushButton> dialogDefault_;
    bool lent_ = false;
};

}  // namespace mfc
