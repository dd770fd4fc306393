// Tabbing through a dialog as the platform's dialog manager does with groups of
// radio buttons (the auto-exclusive buttons of one parent): Tab or Shift+Tab
// into a group lands on its checked button (on its first when none is), and
// from a button of the group it leaves the group.
#pragma once

#include <functional>

class QWidget;

namespace mfc {

// Moves the focus of the window on from its focused widget; step moves it one
// widget on in the tab order (forward when next) and gives false when it cannot.
bool TabAcrossRadioGroups(QWidget& window, bool next, const std::function<bool(bool)>& step);

}  // namespace mfc
