// Dialog units to pixels, from the dialog font's average character size as the
// platform measures it.
#pragma once

#include "platform/mfc/dialog_template.h"

#include <QFont>
#include <QRect>

#include <string>

namespace mfc {

struct BaseUnits {
    int cx = 0;   // average character width
    int cy = 0;   // character height
};

// The template's font at the platform's 96 dots per inch. Its faces do not
// exist here: a sans-serif face of the same measures stands in.
QFont DialogFont(int points, const std::string& name);

// Width: the extent of "A".."Z" "a".."z" halved and rounded as the platform
// does ((extent / 26 + 1) / 2); height: ascent plus descent.
BaseUnits DialogBaseUnits(const QFont& font);

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c);

// x and width scale by cx / 4, y and height by cy / 8.
QRect MapDialogRect(const DialogRect& rect, BaseUnits units);

}  // namespace mfc
