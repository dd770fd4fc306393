/*
 * Converts dialog units to pixels. DialogFont builds the template font at 96 dots per inch,
 * DialogBaseUnits measures its average character width and its height, and MapDialogRect scales a
 * template rectangle by those, rounding each field through MulDiv.
 */
#include "platform/mfc/dialog_units.h"

#include "platform/mfc/text_edge.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdlib>

namespace mfc {

QFont DialogFont(int points, const std::string& name)
{
    QFont font;
    // DejaVu Sans Condensed at 8 points measures as the platform's dialog font: 6 by 13.
    font.setFamilies({ToQt(name), "DejaVu Sans Condensed", "Nimbus Sans", "Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    // Points to pixels at 96 per inch: 8 points gives MulDiv(8, 96, 72) = 11 pixels, from 10.67
    // rounded.
    font.setPixelSize(MulDiv(points, 96, 72));
    return font;
}

BaseUnits DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int extent = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(extent / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c)
{
    // A 64-bit product, so a * b cannot overflow int.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Adding half the divisor to the magnitude rounds to nearest, and the sign goes on afterwards:
    // -1 * 6 / 4 = -1.5 gives -2.
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(const DialogRect& rect, BaseUnits units)
{
    return QRect(MulDiv(rect.x, units.cx, 4), MulDiv(rect.y, units.cy, 8),
                 MulDiv(rect.cx, units.cx, 4), MulDiv(rect.cy, units.cy, 8));
}

}  // namespace mfc
