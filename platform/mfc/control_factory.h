// Makes the widget of one template control inside a dialog window, and the
// handle of the control's class (CListBox, CButton, ...) on it.
#pragma once

#include "platform/mfc/dialog_template.h"
#include "platform/mfc/dialog_units.h"

#include <memory>

class CWnd;
class QWidget;

namespace mfc {

// Buttons send their clicks to owner as commands of their id. Null when the
// control cannot be made (an ActiveX control that is not registered, or whose
// stored state is missing or refused).
std::unique_ptr<CWnd> CreateControl(QWidget& dialog, const ControlTemplate& control, BaseUnits units, CWnd& owner);

}  // namespace mfc
