// The drawing-viewer control: shows the file of its file property (dispatch
// id 3, or value 7 of its stored state) fitted to its area, north up. The
// wheel zooms about the pointer, dragging pans (or zooms, in the mode "Zoom"),
// and the right button offers "Pan", "Zoom" and "Zoom estensione".
#pragma once

#include "platform/mfc/hosted_control.h"
#include "platform/viewer/drawing_file.h"
#include "platform/viewer/drawing_painter.h"
#include "platform/viewer/stored_state.h"
#include "platform/viewer/view.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class QMenu;
class QSocketNotifier;

namespace viewer {

inline constexpr char kViewerClassId[] = "{8718C658-8956-11D2-BD21-0060B0A12A50}";
inline constexpr DISPID kFileProperty = 3;

class ViewerControl : public QWidget, public mfc::HostedControl {
public:
    ViewerControl(QWidget* parent, const StoredState& state);
    ~ViewerControl() override;

    // Opens the file and reads it from the event loop, showing what has come
    // meanwhile; empty shows nothing. The reading of the file before stops.
    void SetFile(const std::string& file);

    bool PutStringProperty(DISPID id, const std::string& value) override;
    // The file property, then "N elementi" or the notice.
    std::vector<std::string> DumpLines() const override;
    // Still reading its file, or painting what it shows.
    bool Busy() const override { return !reading_->Done() || painting_; }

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

    const Shown& shown() const { return reading_->shown(); }
    void StepReading();
    void AwaitReading();
    void DropNotifier();
    void ShowProgress();
    // A view that the user did not choose is painted behind the picture shown,
    // which it replaces once whole; one the user chose is shown as it is painted.
    void Fit(bool chosen = true);
    void SetView(const View& view, bool chosen = true);
    void MoveView(const View& view);
    void Repaint(bool chosen);
    void PaintSlice();
    void PaintNotice(QPainter& painter);

    std::string file_;
    std::unique_ptr<DrawingFile> reading_;
    QSocketNotifier* notifier_ = nullptr;   // on what the reading awaits
    QTimer due_;                            // when its next step is due
    QElapsedTimer sinceShown_;              // while reading, since what had come was last shown
    qint64 paintMilliseconds_ = 0;          // what the last whole painting of the picture took
    bool viewMoved_ = false;                // by the user, since the last fit
    View view_;
    double fitScale_ = 1;
    QImage picture_;        // the drawing as the view last showed it, whole
    // The picture being painted, a slice at a time, and what its slices took so far.
    QImage canvas_;
    std::unique_ptr<DrawingPainter> painting_;
    QTimer sliceDue_;
    qint64 paintingMilliseconds_ = 0;
    bool fresh_ = false;    // no slice of it painted yet
    bool showCanvas_ = false;
    Mode mode_ = Mode::Pan;
    bool dragging_ = false;
    QPointF dragFrom_;      // where the button went down
    double lastY_ = 0;      // zooming: the pointer's height at the last move
    QPointF dragOffset_;    // while panning, how far the picture has moved
};

}  // namespace viewer
