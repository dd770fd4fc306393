/*
 * Checks that a painted drawing fills around its holes, hatches with a pattern and sets a
 * multiline label's lines one under another. It also checks that painting in slices, each with a
 * deadline already past, ends in the same picture as painting whole. Painted paints a drawing,
 * fitted to the picture, onto black; Ring adds a closed square; InkedRows finds the bands of rows
 * that hold ink.
 */
#include "platform/viewer/drawing_painter.h"

#include "platform/mfc/test_support.h"

#include <QImage>
#include <QPainter>

namespace viewer {
namespace {

// Every picture starts filled black, so any pixel that is not black counts as ink.
constexpr QRgb kRed = 0xFFFF0000, kBlack = 0xFF000000;

QImage Painted(const Drawing& drawing, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    PaintDrawing(painter, drawing, FitView(drawing, size, 0));
    return picture;
}

// The square is closed by repeating its first vertex; for example, 4 to 6 gives a hole covering
// pixels 40 to 60 of the 100-pixel picture.
void Ring(Drawing& drawing, PathKind kind, double low, double high)
{
    drawing.StartPath(kRed, kind);
    for (const auto& [x, y] : {std::pair{low, low}, {high, low}, {high, high}, {low, high}, {low, low}})
        drawing.AddVertex(x, y);
    drawing.EndPath();
}

// 100 by 100 pixels for the 10 by 10 square: a drawing unit is 10 pixels.
TEST(DrawingPainter, AFillIsFilledInItsColourAroundItsHolesAndAHatchWithAPattern)
{
    Drawing drawing;
    Ring(drawing, PathKind::Fill, 0, 10);
    Ring(drawing, PathKind::Hole, 4, 6);
    QImage picture = Painted(drawing, {100, 100});
    // (20, 80) lies in the fill outside the hole; (50, 50) is the hole's centre.
    EXPECT_EQ(picture.pixel(20, 80), kRed);
    EXPECT_EQ(picture.pixel(50, 50), kBlack);

    Drawing hatched;
    Ring(hatched, PathKind::Hatch, 0, 10);
    picture = Painted(hatched, {100, 100});
    int red = 0;
    // Row 50 is scanned from 10 to 89, 80 pixels: a pattern colours some of them but not all, so
    // between 6 and 59 are red.
    for (int x = 10; x < 90; ++x)
        red += picture.pixel(x, 50) == kRed;
    EXPECT_GT(red, 5);
    EXPECT_LT(red, 60);
}

// Rows with any ink, as runs: one a line of text.
std::vector<std::pair<int, int>> InkedRows(const QImage& picture)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < picture.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width() && !inked; ++x)
            inked = picture.pixel(x, y) != kBlack;
        // A run starts where the row above had no ink; otherwise the current run grows by this
        // row.
        if (inked && (runs.empty() || runs.back().second != y - 1))
            runs.emplace_back(y, y);
        else if (inked)
            runs.back().second = y;
    }
    return runs;
}

TEST(DrawingPainter, AMultilineTextIsPaintedLineUnderLine)
{
    Drawing drawing;
    drawing.AddLabel(0, 0, 1, 0, "PRIMA\nSECONDA", kRed, 7);
    const std::vector<std::pair<int, int>> rows = InkedRows(Painted(drawing, {200, 200}));
    ASSERT_EQ(rows.size(), 2u);
    // The tops of the two lines lie more than 1.5 first-line heights apart, so the second line is
    // below the first rather than over it.
    EXPECT_GT(rows[1].first - rows[0].first, (rows[0].second - rows[0].first) * 3 / 2);
}

// A line of 50000 vertices (painted in pieces), a square of 20000 with a
// hole (filled a lot of rings at a time), a thousand short lines, markers
// and labels, painted in slices each given no time at all: the same picture
// as painted whole.
TEST(DrawingPainter, PaintedInSlicesItIsThePictureOfItPaintedWhole)
{
    Drawing drawing;
    drawing.StartPath(kRed);
    for (int i = 0; i < 50000; ++i)
        drawing.AddVertex(i / 500.0, (i % 2) * 10 + i / 5000.0);
    drawing.EndPath();
    drawing.StartPath(kRed, PathKind::Fill);
    for (int i = 0; i < 20000; ++i)
        drawing.AddVertex(i < 10000 ? i / 100.0 : 100, i < 10000 ? -100 : -100 + (i - 10000) / 100.0);
    drawing.AddVertex(0, 0);
    drawing.EndPath();
    drawing.StartPath(kRed, PathKind::Hole);
    for (const auto& [x, y] : {std::pair{40, -60}, {60, -60}, {60, -40}, {40, -40}})
        drawing.AddVertex(x, y);
    drawing.EndPath();
    for (int i = 0; i < 1000; ++i) {
        drawing.StartPath(0xFF00FF00 + i);
        drawing.AddVertex(i / 10.0, 50);
        drawing.AddVertex(i / 10.0 + 3, 60 + i % 7);
        drawing.EndPath();
        drawing.AddMarker(i / 10.0, 70, MarkerShape::CircledCross, 0xFF0000FF);
        drawing.AddLabel(i % 100, 80 + i / 100 * 2, 1.5, 0, std::to_string(i), 0xFFFFFF00);
    }
    const QSize size(500, 500);
    const View view = FitView(drawing, size, 0);
    QImage sliced(size, QImage::Format_RGB32);
    sliced.fill(Qt::black);
    DrawingPainter painting(drawing, view);
    int slices = 1;
    for (;; ++slices) {
        QPainter painter(&sliced);
        // A deadline already past makes each call stop at its first check; the loop counts calls
        // until one reports all painted.
        if (painting.PaintUntil(painter, DrawingPainter::Clock::time_point::min()))
            break;
    }
    // More than 10 calls shows that the work really was split up.
    EXPECT_GT(slices, 10);
    EXPECT_EQ(sliced, Painted(drawing, size));
    const QPointF filled = view.ToScreen(20, -80), hole = view.ToScreen(50, -50);   // lots of one ring each
    EXPECT_EQ(sliced.pixel(filled.toPoint()), kRed);
    EXPECT_EQ(sliced.pixel(hole.toPoint()), kBlack);
}

}  // namespace
}  // namespace viewer
