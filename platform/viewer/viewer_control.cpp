#include "platform/viewer/viewer_control.h"

#include "platform/mfc/text_edge.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QSocketNotifier>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

constexpr int kMargin = 8;                     // pixels left free round the whole drawing
constexpr double kWheelStep = 1.2;             // per notch of the wheel
constexpr double kZoomPerPixel = 1.01;         // per pixel dragged up in the mode "Zoom"
constexpr double kFarthestOut = 1e-2, kFarthestIn = 1e6;   // the zoom's range, against the whole drawing
// While reading, what has come is shown this often, less often when painting it takes long.
constexpr qint64 kShowEvery = 250;
// How long a slice of the painting goes on: the event loop is free between them.
constexpr std::chrono::milliseconds kSlice{40};
const QColor kBackground(Qt::black);
const QColor kNoticeColour(Qt::white);

bool IsZoomMode(const std::string& mode)
{
    return QString::fromStdString(mode).compare("Zoom", Qt::CaseInsensitive) == 0;
}

}  // namespace

ViewerControl::ViewerControl(QWidget* parent, const StoredState& state)
    : QWidget(parent), mode_(IsZoomMode(state.mouseMode) ? Mode::Zoom : Mode::Pan)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &ViewerControl::StepReading);
    sliceDue_.setSingleShot(true);
    connect(&sliceDue_, &QTimer::timeout, this, &ViewerControl::PaintSlice);
    SetFile(state.file);
}

ViewerControl::~ViewerControl()
{
    delete notifier_;
}

void ViewerControl::SetFile(const std::string& file)
{
    DropNotifier();
    painting_.reset();
    reading_.reset();
    file_ = file;
    reading_ = std::make_unique<DrawingFile>(file);
    sinceShown_.start();
    viewMoved_ = false;
    Fit();
    AwaitReading();
}

bool ViewerControl::PutStringProperty(DISPID id, const std::string& value)
{
    if (id != kFileProperty)
        return false;
    SetFile(value);
    return true;
}

std::vector<std::string> ViewerControl::DumpLines() const
{
    return {file_, shown().notice.empty() ? std::to_string(shown().drawing.Elements()) + " elementi" : shown().notice};
}

void ViewerControl::StepReading()
{
    reading_->Step();
    ShowProgress();
    AwaitReading();
}

// Steps when what the reading awaits is ready, or when its next step is due.
void ViewerControl::AwaitReading()
{
    if (reading_->Done()) {
        DropNotifier();
        due_.stop();
        return;
    }
    const int awaited = reading_->Awaited();
    if (notifier_ && notifier_->socket() != awaited)
        DropNotifier();
    if (!notifier_ && awaited >= 0) {
        notifier_ = new QSocketNotifier(awaited, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &ViewerControl::StepReading);
    }
    const auto due = std::chrono::ceil<std::chrono::milliseconds>(reading_->Due() - Reading::Clock::now());
    due_.start(awaited < 0 ? std::chrono::milliseconds{0} : std::max(due, std::chrono::milliseconds{0}));
}

// It may be what is being handled now: it goes once the loop is back.
void ViewerControl::DropNotifier()
{
    if (!notifier_)
        return;
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
}

// While reading, a picture is painted whole before the next is begun.
void ViewerControl::ShowProgress()
{
    if (!reading_->Done() &&
        (painting_ || sinceShown_.elapsed() < std::max(kShowEvery, 4 * paintMilliseconds_)))
        return;
    sinceShown_.start();
    if (viewMoved_)
        Repaint(false);
    else
        Fit(false);
}

void ViewerControl::Fit(bool chosen)
{
    viewMoved_ = false;
    View fitted = FitView(shown().drawing, size(), kMargin);
    fitScale_ = fitted.scale;
    SetView(fitted, chosen);
}

void ViewerControl::SetView(const View& view, bool chosen)
{
    view_ = view;
    view_.scale = std::clamp(view.scale, fitScale_ * kFarthestOut, fitScale_ * kFarthestIn);
    dragOffset_ = {};
    Repaint(chosen);
}

// The canvas keeps its memory from one picture to the next: a new one's
// pages would take long to come, on a busy machine.
void ViewerControl::Repaint(bool chosen)
{
    if (canvas_.size() != size() || !canvas_.isDetached())
        canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(kBackground);
    painting_ = std::make_unique<DrawingPainter>(shown().drawing, view_);
    paintingMilliseconds_ = 0;
    fresh_ = true;
    showCanvas_ = chosen || picture_.size() != size();
    sliceDue_.start(0);
    if (showCanvas_)
        update();
}

void ViewerControl::PaintSlice()
{
    if (!painting_)
        return;
    QElapsedTimer slice;
    slice.start();
    QPainter painter(&canvas_);
    const bool done = painting_->PaintUntil(painter, DrawingPainter::Clock::now() + kSlice);
    painter.end();
    paintingMilliseconds_ += slice.elapsed();
    fresh_ = false;
    if (done) {
        painting_.reset();
        sliceDue_.stop();
        std::swap(picture_, canvas_);
        showCanvas_ = false;
        paintMilliseconds_ = paintingMilliseconds_;
        update();
        return;
    }
    sliceDue_.start(0);
    if (showCanvas_)
        update();
}

// Kept while more of the drawing comes.
void ViewerControl::MoveView(const View& view)
{
    viewMoved_ = true;
    SetView(view);
}

void ViewerControl::resizeEvent(QResizeEvent*)
{
    Fit();
}

// A small drawing is painted whole in its first slice, which is painted here
// if it has not been yet: what is painted now shows it.
void ViewerControl::paintEvent(QPaintEvent*)
{
    if (painting_ && fresh_)
        PaintSlice();
    QPainter painter(this);
    if (!dragOffset_.isNull())
        painter.fillRect(rect(), kBackground);
    painter.drawImage(dragOffset_, showCanvas_ ? canvas_ : picture_);
    PaintNotice(painter);
}

// Centred on an empty control; along the bottom over what was drawn.
void ViewerControl::PaintNotice(QPainter& painter)
{
    if (shown().notice.empty())
        return;
    const QRect room = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | (shown().drawing.Empty() ? Qt::AlignVCenter : Qt::AlignBottom);
    const QString text = mfc::ToQt(shown().notice);
    QRect box = painter.boundingRect(room, flags, text);
    if (!shown().drawing.Empty())
        painter.fillRect(box.adjusted(-4, -2, 4, 2), kBackground);
    painter.setPen(kNoticeColour);
    painter.drawText(room, flags, text);
}

void ViewerControl::wheelEvent(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        MoveView(view_.ZoomedAbout(event->position(), std::pow(kWheelStep, notches)));
    event->accept();
}

void ViewerControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragFrom_ = event->position();
    lastY_ = dragFrom_.y();
}

void ViewerControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    const QPointF moved = event->position() - dragFrom_;
    if (mode_ == Mode::Pan) {
        // The picture moves; it is painted again once the button is let go.
        dragOffset_ = moved;
        update();
        return;
    }
    // Up zooms in about the point first pressed.
    MoveView(view_.ZoomedAbout(dragFrom_, std::pow(kZoomPerPixel, lastY_ - event->position().y())));
    lastY_ = event->position().y();
}

void ViewerControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (mode_ == Mode::Pan)
        MoveView(view_.PannedBy(event->position() - dragFrom_));
}

std::unique_ptr<QMenu> ViewerControl::MakeMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    QAction* pan = menu->addAction("Pan", [this] { mode_ = Mode::Pan; });
    QAction* zoom = menu->addAction("Zoom", [this] { mode_ = Mode::Zoom; });
    pan->setCheckable(true);
    zoom->setCheckable(true);
    (mode_ == Mode::Pan ? pan : zoom)->setChecked(true);
    menu->addSeparator();
    menu->addAction("Zoom estensione", [this] { Fit(); });
    return menu;
}

void ViewerControl::contextMenuEvent(QContextMenuEvent* event)
{
    MakeMenu()->exec(event->globalPos());
}

}  // namespace viewer
