/*
 * Checks the dialog-unit arithmetic and that a dialog built from a template puts its controls on
 * the mapped rectangles, apart from what icons, lists and combo boxes change.
 */
#include "platform/mfc/dialog_units.h"

#include "platform/mfc/test_support.h"

#include <QComboBox>
#include <QListWidget>

namespace mfc {
namespace {

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero)
{
    const struct {
        int a, b, c, expected;
    } cases[] = {{246, 6, 4, 369}, {205, 13, 8, 333}, {1, 6, 4, 2}, {3, 13, 8, 5}, {-1, 6, 4, -2}, {0, 6, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(DialogUnits, RectScalesEachFieldByTheBaseUnits)
{
    // With base units of 6 by 13, x and width scale by 6/4, and y and height by 13/8.
    const QRect rect = MapDialogRect({131, 13, 99, 30}, {6, 13});
    EXPECT_EQ(rect, QRect(197, 21, 149, 49));   // 196.5, 21.125, 148.5, 48.75
}

TEST(DialogUnits, BaseUnitsFollowTheFont)
{
    const BaseUnits small = DialogBaseUnits(DialogFont(8, "MS Sans Serif"));
    const BaseUnits large = DialogBaseUnits(DialogFont(16, "MS Sans Serif"));
    // Only relations are checked, since the measured sizes depend on the face that is found.
    EXPECT_GT(small.cx, 3);
    EXPECT_GT(small.cy, 8);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);
}

TEST(DialogUnits, EveryControlSitsWhereItsTemplateSays)
{
    // The second list lacks nointegralheight, so its height is cut to whole rows; the first keeps
    // its mapped height.
    test::UseResources("DIALOG 7 246 205 \"Units\"\n"
                       "FONT 8 \"MS Sans Serif\"\n"
                       "listbox 1004 15 17 98 174 \"\" sort nointegralheight\n"
                       "listbox 1005 15 17 98 51 \"\"\n"
                       "button 1023 188 51 40 14 \"Help\"\n"
                       "icon 1030 142 46 0 0 \"153\"\n"
                       "combobox 1040 5 5 60 100 \"\"\n"
                       "END\n");
    // The checks run while the dialog is shown; the test then expects IDOK from DoModal and no
    // window left.
    test::ProbeDialog dialog(7, [](test::ProbeDialog& d) {
        const BaseUnits units = DialogBaseUnits(d.GetSafeHwnd()->font());
        EXPECT_EQ(d.GetSafeHwnd()->size(), MapDialogRect({0, 0, 246, 205}, units).size());
        EXPECT_EQ(d.GetDlgItem(1004)->GetSafeHwnd()->geometry(), MapDialogRect({15, 17, 98, 174}, units));
        EXPECT_EQ(d.GetDlgItem(1023)->GetSafeHwnd()->geometry(), MapDialogRect({188, 51, 40, 14}, units));
        // Icons take the icon size; a list without "nointegralheight" shows whole
        // rows; a combo box is as high as its edit field.
        EXPECT_EQ(d.GetDlgItem(1030)->GetSafeHwnd()->geometry(), QRect(MapDialogRect({142, 46, 0, 0}, units).topLeft(), QSize(32, 32)));
        auto* rows = static_cast<QListWidget*>(d.GetDlgItem(1005)->GetSafeHwnd());
        // The height inside the frame on both sides must be a whole number of rows of the list's
        // font, and no more than the mapped height.
        const int inside = rows->height() - 2 * rows->frameWidth();
        EXPECT_LE(rows->height(), MapDialogRect({15, 17, 98, 51}, units).height());
        EXPECT_EQ(inside % QFontMetrics(rows->font()).height(), 0);
        QWidget* combo = d.GetDlgItem(1040)->GetSafeHwnd();
        EXPECT_EQ(combo->height(), combo->sizeHint().height());
        EXPECT_EQ(combo->width(), MapDialogRect({5, 5, 60, 100}, units).width());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

}  // namespace
}  // namespace mfc
