#include "platform/mfc/group_box_widget.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace mfc {
namespace {

constexpr int kTitleIndent = 8;   // pixels from the frame's left line to the title
constexpr int kTitleGap = 2;      // the frame stops this far either side of the title

}  // namespace

void GroupBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    QRect titleRect;
    if (!title().isEmpty()) {
        titleRect = style()->itemTextRect(fontMetrics(), rect().adjusted(kTitleIndent, 0, -kTitleIndent, 0), flags,
                                          isEnabled(), title());
        painter.setClipRegion(QRegion(rect()) - titleRect.adjusted(-kTitleGap, 0, kTitleGap, 0));
    }
    QRect frame = rect();
    frame.setTop(fontMetrics().height() / 2);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    painter.setClipping(false);
    if (!titleRect.isNull())
        style()->drawItemText(&painter, titleRect, flags, palette(), isEnabled(), title(), QPalette::WindowText);
}

}  // namespace mfc
