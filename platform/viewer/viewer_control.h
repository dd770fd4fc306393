// The drawing-viewer control: shows the file of its file property (dispatch
// id 3, or value 7 of its stored state) fitted to its area, north up. The
// wheel zooms about the pointer, dragging pans (or zooms, in the mode "Zoom"),
// and the right button offers "Pan", "Zoom" and "Zoom estensione".
#pragma once

#include "platform/mfc/hosted_control.h"
#include "platform/viewer/drawing_file.h"
#include "platform/viewer/stored_state.h"
#include "platform/viewer/view.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QMenu;

namespace viewer {

inline constexpr char kViewerClassId[] = "{8718C658-8956-11D2-BD21-0060B0A12A50}";
inline constexpr DISPID kFileProperty = 3;

class ViewerControl : public QWidget, public mfc::HostedControl {
public:
    ViewerControl(QWidget* parent, const StoredState& state);

    // Opens the file and shows it whole; empty shows nothing.
    void SetFile(const std::string& file);

    bool PutStringProperty(DISPID id, const std::string& value) override;
    // The file property, then "N elementi" or the notice.
    std::vector<std::string> DumpLines() const override;

    // The right button's menu.
    std::unique_ptr<QMenu> MakeMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Mode { Pan, Zoom };

    void Fit();
    void SetView(const View& view);
    void PaintNotice(QPainter& painter);

    std::string file_;
    Shown shown_;
    View view_;
    double fitScale_ = 1;
    QImage picture_;        // the drawing as the view shows it; null when it must be painted again
    Mode mode_ = Mode::Pan;
    bool dragging_ = false;
    QPointF dragFrom_;      // where the button went down
    double lastY_ = 0;      // zooming: the pointer's height at the last move
    QPointF dragOffset_;    // while panning, how far the picture has moved
};

}  // namespace viewer
