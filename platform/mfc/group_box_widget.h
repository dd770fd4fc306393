// The widget of a group box, drawn as the platform draws one: an etched frame
// whose top line runs through the middle of the title, so that the frame stands
// where the template puts the box, with or without a title.
#pragma once

#include <QGroupBox>

namespace mfc {

class GroupBoxWidget : public QGroupBox {
public:
    explicit GroupBoxWidget(QWidget* parent) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mfc
