#include "platform/viewer/viewer_control.h"

#include "platform/mfc/test_support.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace viewer {
namespace {

std::string SampleSheet()
{
    return (std::filesystem::path(std::getenv("PARCELIO_SOURCE_DIR")) / "data" / "samples" / "A123_0015A0.cxf")
        .string();
}

// Runs the event loop until the control has read its file, as a dialog's does.
void ReadToEnd(const ViewerControl& control)
{
    QElapsedTimer waited;
    waited.start();
    while (control.Busy() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(control.Busy());
}

QImage Picture(ViewerControl& control)
{
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether b shows a moved by (dx, dy), away from the edges.
bool Moved(const QImage& a, const QImage& b, int dx, int dy)
{
    for (int y = 40; y < a.height() - 40; ++y)
        for (int x = 40; x < a.width() - 40; ++x)
            if (a.pixel(x, y) != b.pixel(x + dx, y + dy))
                return false;
    return true;
}

void Mouse(ViewerControl& control, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, control.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &event);
}

void Wheel(ViewerControl& control, QPointF at, int delta)
{
    QWheelEvent event(at, control.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&control, &event);
}

QAction* Action(QMenu& menu, const char* text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no menu entry " << text;
    return nullptr;
}

class Interaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        control.resize(400, 300);
        control.show();   // input reaches shown widgets only
        control.SetFile(SampleSheet());
        ReadToEnd(control);
        whole = Picture(control);
    }

    ViewerControl control{nullptr, StoredState{}};
    QImage whole;
};

TEST_F(Interaction, DraggingPansTheDrawingWithThePointerAndZoomExtentFitsItAgain)
{
    Mouse(control, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
    Mouse(control, QEvent::MouseMove, {230, 130}, Qt::LeftButton);
    EXPECT_TRUE(Moved(whole, Picture(control), 30, -20));   // the picture follows while dragging
    Mouse(control, QEvent::MouseButtonRelease, {230, 130}, Qt::NoButton);
    EXPECT_TRUE(Moved(whole, Picture(control), 30, -20));   // and is drawn again there

    std::unique_ptr<QMenu> menu = control.MakeMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Pan", "Zoom", "", "Zoom estensione"}));
    EXPECT_TRUE(Action(*menu, "Pan")->isChecked());
    Action(*menu, "Zoom estensione")->trigger();
    EXPECT_EQ(Picture(control), whole);
}

TEST_F(Interaction, TheWheelZoomsAboutThePointer)
{
    // Two notches in about a corner point, then two out about it, give the whole back.
    const QPointF pointer(100, 80);
    Wheel(control, pointer, 240);
    const QImage closer = Picture(control);
    EXPECT_NE(closer, whole);
    Wheel(control, pointer, -240);
    EXPECT_EQ(Picture(control), whole);

    // View's rule: the drawing point under the pointer stays there.
    const View view = FitView(Drawing(), {400, 300}, 8);
    const QPointF before = view.ToDrawing(pointer);
    const View zoomed = view.ZoomedAbout(pointer, 1.44);
    EXPECT_NEAR(zoomed.ToScreen(before.x(), before.y()).x(), pointer.x(), 1e-9);
    EXPECT_NEAR(zoomed.ToScreen(before.x(), before.y()).y(), pointer.y(), 1e-9);
}

TEST_F(Interaction, InTheZoomModeDraggingUpZoomsIn)
{
    Action(*control.MakeMenu(), "Zoom")->trigger();
    EXPECT_TRUE(Action(*control.MakeMenu(), "Zoom")->isChecked());
    Mouse(control, QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton);
    Mouse(control, QEvent::MouseMove, {200, 100}, Qt::LeftButton);
    Mouse(control, QEvent::MouseButtonRelease, {200, 100}, Qt::NoButton);
    const QImage closer = Picture(control);
    EXPECT_NE(closer, whole);
    Wheel(control, {200, 150}, -120 * 3);
    EXPECT_NE(Picture(control), closer);
}

TEST(ViewFit, TheWholeDrawingNorthUpWithItsAspectAndAMargin)
{
    Drawing drawing;
    drawing.StartPath(0xFFFFFFFF);
    drawing.AddVertex(1000, 2000);
    drawing.AddVertex(1100, 2050);   // 100 wide, 50 high
    drawing.EndPath();
    const View view = FitView(drawing, {220, 220}, 10);
    const QPointF southWest = view.ToScreen(1000, 2000);
    const QPointF northEast = view.ToScreen(1100, 2050);
    EXPECT_DOUBLE_EQ(southWest.x(), 10);
    EXPECT_DOUBLE_EQ(northEast.x(), 210);
    EXPECT_DOUBLE_EQ(southWest.y() - northEast.y(), 100);   // same scale on both axes, north up
    EXPECT_DOUBLE_EQ((southWest.y() + northEast.y()) / 2, 110);
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// Values no sheet holds: far coordinates, not-a-numbers, huge counts and
// heights; the control draws what it can at every zoom and stays quick.
TEST(BadSheets, ExtremeValuesAndCountsDrawWithoutHarm)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / "estremi.cxf";
    {
        std::ofstream sheet(path, std::ios::binary);
        sheet << "MAPPA\r\nA123_0015A0\r\n1e308\r\n"
                 "BORDO\r\n12\r\n1e300\r\n-inf\r\n1e300\r\n-1e300\r\nnan\r\n0\r\n0\r\n3\r\n"
                 "1e300\r\n-1e300\r\nnan\r\ninf\r\n10\r\n10\r\n"
                 "TESTO\r\nENORME\r\n1e30\r\n0\r\n0\r\n0\r\n"
                 "SIMBOLO\r\n1\r\n0\r\n-9e307\r\n9e307\r\n"
                 "LINEA\r\n1\r\n999999999999\r\n1\r\n2\r\n";
    }
    ViewerControl control(nullptr, StoredState{});
    control.resize(300, 200);
    control.show();
    control.SetFile(path.string());
    ReadToEnd(control);
    EXPECT_EQ(control.DumpLines()[1],
              "Il file \"" + path.string() + "\" è incompleto: sono mostrati gli 3 elementi letti.");
    for (int delta : {0, 1200, 1200, 1200, -12000}) {
        QWheelEvent event(QPointF(150, 100), control.mapToGlobal(QPointF(150, 100)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&control, &event);
        EXPECT_FALSE(control.grab().isNull());
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace viewer
