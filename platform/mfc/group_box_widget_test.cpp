#include "platform/mfc/group_box_widget.h"

#include "platform/mfc/test_support.h"

#include <QImage>

namespace mfc {
namespace {

// The first row, from the top, that the frame darkens at the column.
int TopLine(const QImage& image, int x)
{
    const int background = qGray(image.pixel(image.width() / 2, image.height() / 2));
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < background - 20)
            return y;
    return -1;
}

// The platform draws a group box's top line through the middle of its title:
// a titled box and an untitled one at the same place have their frames at the
// same height, half a line below the box's top.
TEST(GroupBox, TheFramesTopLineRunsThroughTheTitle)
{
    test::UseResources("DIALOG 8 200 60 \"Gruppi\"\n"
                       "groupbox 1 5 5 90 50 \"Elenco files :\"\n"
                       "groupbox 2 105 5 90 50 \"\"\n"
                       "END\n");
    test::ProbeDialog dialog(8, [](test::ProbeDialog& d) {
        QWidget* titled = d.GetDlgItem(1)->GetSafeHwnd();
        const QImage withTitle = titled->grab().toImage();
        const QImage without = d.GetDlgItem(2)->GetSafeHwnd()->grab().toImage();
        const int x = withTitle.width() - 10;
        const int half = titled->fontMetrics().height() / 2;
        EXPECT_EQ(TopLine(withTitle, x), half);
        EXPECT_EQ(TopLine(without, x), half);
        // The title stands across the line, the frame stopped around it.
        EXPECT_LT(TopLine(withTitle, 12), half);
    });
    dialog.DoModal();
}

}  // namespace
}  // namespace mfc
