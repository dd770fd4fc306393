#include "platform/viewer/viewer_control.h"

#include "platform/mfc/test_support.h"
#include "platform/viewer/test_drawings.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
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
              "Il file \"" + path.string() + "\" è incompleto: sono mostrati gli elementi letti (3).");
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

namespace viewer {
namespace {

// Blocks nested eight deep with ten inserts a level: 10^8 lines from a few
// kilobytes, which take the reader its whole time limit.
std::string NestedBlocks()
{
    std::string dxf = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nL0\n70\n0\n10\n0\n20\n0\n"
                      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n";
    for (int level = 1; level <= 8; ++level) {
        dxf += "0\nBLOCK\n8\n0\n2\nL" + std::to_string(level) + "\n70\n0\n10\n0\n20\n0\n";
        for (int i = 0; i < 10; ++i)
            dxf += "0\nINSERT\n8\n0\n2\nL" + std::to_string(level - 1) + "\n10\n" + std::to_string(2 * i) +
                   "\n20\n" + std::to_string(level) + "\n";
        dxf += "0\nENDBLK\n8\n0\n";
    }
    return dxf + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nL8\n10\n0\n20\n0\n"
                 "0\nENDSEC\n0\nEOF\n";
}

// The reader programs that are children of this one.
int Readers()
{
    int readers = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        int parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == getpid() && name == "(parcelio-dxf-re)")
            ++readers;
    }
    return readers;
}

// The dialog holding the control answers keys while the control reads, and
// closing it stops the reader at once.
TEST(Reading, TheDialogAnswersWhileTheControlReadsAndClosingItStopsTheReader)
{
    const test::TempFile bomb("bomb.dxf", NestedBlocks());
    auto dialog = std::make_unique<QDialog>();
    auto* control = new ViewerControl(dialog.get(), StoredState{});
    control->resize(300, 200);
    dialog->show();
    control->SetFile(bomb.Path());
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(300);
    EXPECT_TRUE(control->Busy());
    EXPECT_EQ(Readers(), 1);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    EXPECT_EQ(Readers(), 0);
    EXPECT_LT(elapsed.elapsed(), 2000);
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// 200 by 200 metres full of labels, each some 5 pixels high in a 400 by 300
// control: painting them all takes over half a second.
std::string CrowdedSheet()
{
    std::string sheet = "MAPPA\r\nA123_0015A0\r\n1000\r\n";
    for (int i = 0; i < 100000; ++i)
        sheet += "TESTO\r\nPARTICELLA " + std::to_string(i) + "\r\n40\r\n0\r\n" + std::to_string(i % 200) + "\r\n" +
                 std::to_string(i / 500) + "\r\n";
    return sheet + "EOF\r\n";
}

// The time this thread has run, in milliseconds: what a step of the event
// loop takes of it does not grow when other work crowds the machine.
qint64 ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// From the file's opening to its whole picture, the dialog's event loop is
// never held for long, and a key closes the dialog at once.
TEST(Painting, NoStepOfReadingOrPaintingHoldsTheEventLoopLong)
{
    const test::TempFile sheet("crowded.cxf", CrowdedSheet());
    auto dialog = std::make_unique<QDialog>();
    auto* control = new ViewerControl(dialog.get(), StoredState{});
    control->resize(400, 300);
    dialog->show();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = ThreadMilliseconds();
        longest = std::max(longest, now - last);
        last = now;
    });
    control->SetFile(sheet.Path());
    clock.start();
    last = ThreadMilliseconds();
    tick.start(5);
    while (control->Busy() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(control->Busy());
    EXPECT_LT(longest, 250);

    // Again, from a zoom, and the dialog closed while the picture is painted.
    const QPointF middle(200, 150);
    QWheelEvent wheel(middle, control->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control, &wheel);
    last = ThreadMilliseconds();
    QTest::qWait(100);
    EXPECT_TRUE(control->Busy());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_LT(longest, 250);
}

}  // namespace
}  // namespace viewer
