// A button takes the focus from a left press only, as the platform's buttons
// do: a right click (which opens the dialog's system menu) leaves the focus
// where it was, and so Enter afterwards does what it did before.
#pragma once

class QAbstractButton;

namespace mfc {

void TakeFocusOnLeftPressOnly(QAbstractButton& button);

}  // namespace mfc
