// The sorted style of a list or combo box, kept on its widget so that every
// handle on the control sees it.
#pragma once

#include <QWidget>

namespace mfc {

inline void MarkSorted(QWidget& box)
{
    box.setProperty("parcelio.sorted", true);
}

inline bool IsSorted(const QWidget& box)
{
    return box.property("parcelio.sorted").toBool();
}

}  // namespace mfc
