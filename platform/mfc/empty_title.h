// An empty caption as the platform shows it: an empty title. Qt gives a window
// with an empty title the program's name instead, so on X11 the window's title
// properties are emptied again once Qt has set them.
#pragma once

class QWidget;

namespace mfc {

// Nothing for a window with a title, one not yet made, or off X11.
void KeepTitleEmpty(QWidget& window);

}  // namespace mfc
