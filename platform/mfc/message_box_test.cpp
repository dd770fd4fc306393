#include "platform/mfc/message_box.h"

#include "platform/mfc/test_support.h"

#include <QMessageBox>
#include <QPushButton>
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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.buttons.sort();
        if (press.isEmpty()) {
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
        EXPECT_EQ(seen.caption, "Prova");
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
        EXPECT_EQ(seen.buttons, c.buttons) << c.type;
    }
}

}  // namespace
