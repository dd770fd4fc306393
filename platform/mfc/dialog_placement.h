// Where a dialog box opens, as the platform places it: the centre of its frame
// on the centre of its owner's frame, or on the centre of the screen's work
// area when the owner is not shown; kept inside the work area.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace mfc {

// The top-left corner of a frame of that size centred on the area's centre,
// moved inside the work area where it would stand out of it.
QPoint CentredFramePosition(const QRect& frame, const QRect& area, const QRect& workArea);

// Moves the dialog (a window, its owner its parent widget) to its place. The
// frame's size is the one known now: a window manager tells it only once it
// manages the window, and until then the owner's frame is taken as the model.
void CentreOnOwner(QWidget& dialog);

}  // namespace mfc
