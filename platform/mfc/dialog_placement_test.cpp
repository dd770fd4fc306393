#include "platform/mfc/dialog_placement.h"

#include "platform/mfc/test_support.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace mfc {
namespace {

TEST(DialogPlacement, AFrameIsCentredOnItsAreaAndKeptInsideTheWorkArea)
{
    const QRect work(0, 0, 1000, 700);
    const struct {
        QRect frame, area;
        QPoint corner;
    } cases[] = {
        {{0, 0, 200, 100}, {100, 100, 400, 300}, {200, 200}},   // over the owner
        {{0, 0, 200, 100}, work, {400, 300}},                   // on the work area
        {{0, 0, 200, 100}, {-150, -50, 100, 60}, {0, 0}},       // owner off the top left
        {{0, 0, 200, 100}, {900, 650, 100, 50}, {800, 600}},    // owner off the bottom right
        {{0, 0, 1200, 800}, work, {0, 0}},                      // larger than the work area
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredFramePosition(c.frame, c.area, work), c.corner) << c.area.x() << "," << c.area.y();
}

// Runs a probe once the dialog is on screen and placed, then cancels it.
class ShownDialog : public CDialog {
public:
    ShownDialog(UINT id, CWnd* parent, std::function<void(ShownDialog&)> probe)
        : CDialog(id, parent), probe_(std::move(probe))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        QTimer::singleShot(0, GetSafeHwnd(), [this] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(GetSafeHwnd()));
            probe_(*this);
            EndDialog(IDCANCEL);
        });
        return TRUE;
    }

private:
    std::function<void(ShownDialog&)> probe_;
};

class DialogPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::UseResources("DIALOG 40 220 140 \"Principale\"\nSTYLE caption sysmenu\nEND\n"
                           "DIALOG 41 120 50 \"Informazioni\"\nSTYLE caption sysmenu modalframe\nEND\n");
    }

    // Where a window manager decorates the windows (the test run says so), the
    // frames are those it gives, which must be known before the place is judged.
    static bool ManagerFrames() { return std::getenv("PARCELIO_TEST_WINDOW_MANAGER") != nullptr; }

    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Waits for the window's frame (its manager places it after a while) to
    // stand centred on the point; gives the offset that remains.
    static QPoint SettledOffset(const QWidget& window, QPoint centre)
    {
        auto framed = [&] { return window.geometry().top() > window.frameGeometry().top(); };
        auto offset = [&] { return window.frameGeometry().center() - centre; };
        EXPECT_TRUE(QTest::qWaitFor([&] { return (framed() || !ManagerFrames()) && offset().manhattanLength() <= 1; },
                                    3000));
        EXPECT_TRUE(framed() || !ManagerFrames()) << "no frame from the window manager";
        return offset();
    }
};

// A program's main dialog has no owner: it opens on the work area's centre.
// A dialog opened from it, an about box, opens over its frame's centre, where
// the user has moved it.
TEST_F(DialogPlacementTest, AnAboutBoxIsCentredOverItsDialog)
{
    QPoint mainOffset(99, 99), aboutOffset(99, 99);
    ShownDialog main(40, nullptr, [&](ShownDialog& outer) {
        QWidget* window = outer.GetSafeHwnd();
        mainOffset = SettledOffset(*window, WorkArea().center());
        const QPoint moved = WorkArea().topLeft() + QPoint(30, 50);
        window->move(moved);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == moved; }, 3000));
        ShownDialog about(41, nullptr, [&](ShownDialog& inner) {
            aboutOffset = SettledOffset(*inner.GetSafeHwnd(), window->frameGeometry().center());
        });
        about.DoModal();
    });
    main.DoModal();
    EXPECT_LE(mainOffset.manhattanLength(), 1) << mainOffset.x() << "," << mainOffset.y();
    EXPECT_LE(aboutOffset.manhattanLength(), 1) << aboutOffset.x() << "," << aboutOffset.y();
}

// A host's main window that is never shown (at the screen's top left) leaves
// its dialogs on the work area's centre; one that is shown has them over it.
TEST_F(DialogPlacementTest, ADialogOfAHiddenOwnerIsCentredOnTheWorkArea)
{
    for (bool shown : {false, true}) {
        QWidget host;
        host.resize(500, 400);
        host.move(WorkArea().topLeft() + QPoint(shown ? 40 : 0, shown ? 30 : 0));
        if (shown) {
            host.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        }
        QPoint offset(99, 99);
        ShownDialog dialog(41, CWnd::FromHandle(&host), [&](ShownDialog& d) {
            offset = SettledOffset(*d.GetSafeHwnd(), shown ? host.frameGeometry().center() : WorkArea().center());
        });
        dialog.DoModal();
        EXPECT_LE(offset.manhattanLength(), 1) << shown << ": " << offset.x() << "," << offset.y();
    }
}

}  // namespace
}  // namespace mfc
