/*
 * Works out where a dialog opens and moves it there: over its owner's frame when the owner is
 * shown, otherwise over the screen's work area, always clamped inside the work area.
 */
#include "platform/mfc/dialog_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mfc {
namespace {

// The margins are all zero until a window manager has framed the window.
QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

const QWidget* ShownOwner(const QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    // A hidden or minimized owner counts as none, so the dialog centres on the work area instead.
    return owner && owner->isVisible() && !owner->isMinimized() ? owner : nullptr;
}

}  // namespace

QPoint CentredFramePosition(const QRect& frame, const QRect& area, const QRect& workArea)
{
    // For example, a 200 by 100 frame over the area (100, 100, 400, 300), whose centre is (299,
    // 249), gives a corner of (299 - 99, 249 - 49) = (200, 200).
    QPoint corner = area.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2);
    // max is taken after min, so a frame wider than the work area starts at the work area's left
    // edge.
    corner.setX(std::max(workArea.left(), std::min(corner.x(), workArea.right() + 1 - frame.width())));
    corner.setY(std::max(workArea.top(), std::min(corner.y(), workArea.bottom() + 1 - frame.height())));
    return corner;
}

void CentreOnOwner(QWidget& dialog)
{
    const QWidget* owner = ShownOwner(dialog);
    // The screen comes from the parent's window even when that window is hidden, so the dialog
    // opens on the same screen.
    const QWidget* screenOf = dialog.parentWidget() ? dialog.parentWidget()->window() : &dialog;
    QScreen* screen = screenOf->screen() ? screenOf->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect workArea = screen->availableGeometry();
    QMargins margins = FrameMargins(dialog);
    if (margins.isNull() && owner)
        margins = FrameMargins(*owner);
    const QRect frame = dialog.geometry().marginsAdded(margins);
    const QPoint corner = CentredFramePosition(frame, owner ? owner->frameGeometry() : workArea, workArea);
    // move places the frame's top-left corner, so it is skipped when the frame already stands
    // there.
    if (corner != dialog.frameGeometry().topLeft())
        dialog.move(corner);
}

}  // namespace mfc
