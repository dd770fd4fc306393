/*
 * Drives real message boxes: a zero-delay timer fires once the box's own event loop is running,
 * reads the active modal box, records what it shows and then ends it. The first test checks the
 * result, caption, icon and buttons for each type and for both a click and a close. The second
 * checks that a long text scrolls while the box and its OK button stay on screen, and that a short
 * text gets no scroll area.
 */
#include "platform/mfc/message_box.h"

#include "platform/mfc/test_support.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

struct Seen {
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Shows the box for real and presses a button by its label (empty: Escape).
int PressOnBox(UINT type, const QString& press, Seen& seen)
{
    // The timer fires only after exec() has started, so the box is then the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // Sorted so the check does not depend on button order: "Annulla" comes before "OK".
        seen.buttons.sort();
        if (press.isEmpty()) {
            // Rejecting the box ends it without a clicked button, so AfxMessageBox returns the
            // escape id.
            box->reject();
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    return AfxMessageBox("\nTesto !!!", type);
}

TEST(MessageBox, NamedButtonsProgramCaptionExclamationIcon)
{
    const struct {
        UINT type;
        const char* press;   // "" closes the box without a button
        int expected;
        QStringList buttons;
    } cases[] = {
        {MB_OK, "OK", IDOK, {"OK"}},
        {MB_OK, "", IDOK, {"OK"}},
        {MB_OKCANCEL, "Annulla", IDCANCEL, {"Annulla", "OK"}},
        {MB_OKCANCEL, "", IDCANCEL, {"Annulla", "OK"}},
    };
    for (const auto& c : cases) {
        Seen seen;
        EXPECT_EQ(PressOnBox(c.type, QString::fromUtf8(c.press), seen), c.expected) << c.type << c.press;
        // The caption is the application's name, so this expects the test program to be named
        // "Prova".
        EXPECT_EQ(seen.caption, "Prova");
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.buttons, c.buttons) << c.type;
    }
}

// A closing message naming hundreds of files: the text scrolls inside a box
// that fits the screen, and OK stays in sight; a short text is not put in a
// scrolling area.
TEST(MessageBox, ALongTextScrollsInsideABoxThatFitsTheScreen)
{
    std::string text = "\nEsportazione files non riuscita per:";
    // 361 lines are far more than two thirds of any usual screen can hold, so the text must
    // scroll.
    for (int i = 0; i < 361; ++i)
        text += "\nA123_0016" + std::to_string(i) + ".cxf (file CXF troncato, ultimo record non scritto)";
    for (const bool longText : {true, false}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QRect screen = box->screen()->availableGeometry();
            auto* area = box->findChild<QScrollArea*>();
            EXPECT_EQ(area != nullptr, longText);
            EXPECT_TRUE(screen.contains(box->geometry())) << box->geometry().height() << " " << screen.height();
            // Every box here is MB_OK, so button 0 is OK.
            QAbstractButton* ok = box->buttons().value(0);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->isVisible());
            EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
            if (area) {
                // A positive maximum means the text really is taller than the area.
                EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
            }
            seen = true;
            // The click ends exec(), so AfxMessageBox can return.
            ok->click();
        });
        EXPECT_EQ(AfxMessageBox(longText ? text : "\nTesto !!!"), IDOK);
        EXPECT_TRUE(seen);
    }
}

}  // namespace
