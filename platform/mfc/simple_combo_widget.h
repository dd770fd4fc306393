// The widget of a simple combo box: the edit field alone, as tall as one line,
// with no drop-down arrow and no pop-up list; the arrow keys step through its
// rows, as on the platform.
#pragma once

#include <QComboBox>

namespace mfc {

class SimpleComboWidget : public QComboBox {
public:
    explicit SimpleComboWidget(QWidget* parent);

    void showPopup() override {}
};

}  // namespace mfc
