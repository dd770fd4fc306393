/*
 * Gives the simple combo box widget a proxy style that changes only the combo box's layout, hit
 * testing and painting; every other control falls through to the base style. The widget creates
 * its own style object, parents it to itself so that it is deleted with the widget, and installs
 * it.
 */
#include "platform/mfc/simple_combo_widget.h"

#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace mfc {
namespace {

// Lays the combo box out as a line edit: the edit field takes the whole box
// inside its frame, the arrow has no place, and only the field's panel is drawn.
class SimpleComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
        switch (part) {
        // The edit field is inset by the frame width on every side, e.g. a 100×20 box with a
        // 2-pixel frame gives a field at (2,2) that is 96×16.
        case SC_ComboBoxEditField: return option->rect.adjusted(frame, frame, -frame, -frame);
        // An empty rect leaves the arrow no area, so it is neither drawn nor hit.
        case SC_ComboBoxArrow: return {};
        default: return option->rect;
        }
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget) const override
    {
        if (control != CC_ComboBox)
            return QProxyStyle::hitTestComplexControl(control, option, point, widget);
        // Any point inside the box hits the edit field, so a click never lands on an arrow part.
        return option->rect.contains(point) ? SC_ComboBoxEditField : SC_None;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionFrame panel;
        // Copies only the common option fields (rect, state, palette and the like) into the frame
        // option; the frame's own fields keep their defaults, apart from those set next.
        panel.QStyleOption::operator=(*option);
        panel.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
        panel.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &panel, painter, widget);
    }
};

}  // namespace

SimpleComboWidget::SimpleComboWidget(QWidget* parent) : QComboBox(parent)
{
    auto* style = new SimpleComboStyle;
    style->setParent(this);
    setStyle(style);
}

}  // namespace mfc
