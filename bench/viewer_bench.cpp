// Opens a drawing as the viewer control does and paints it whole into a
// picture the size of the preview's control; prints what each step took and
// how much the geometry holds.
//
//   viewer_bench FILE [WIDTH HEIGHT]
#include "platform/viewer/drawing_file.h"
#include "platform/viewer/drawing_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 4) {
        std::fputs("usage: viewer_bench FILE [WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QSize size = argc == 4 ? QSize(std::atoi(argv[2]), std::atoi(argv[3])) : QSize(1140, 750);

    auto start = std::chrono::steady_clock::now();
    const viewer::Shown shown = viewer::OpenDrawing(argv[1]);
    const double open = SecondsSince(start);
    if (!shown.notice.empty()) {
        std::fprintf(stderr, "%s\n", shown.notice.c_str());
        return 1;
    }

    start = std::chrono::steady_clock::now();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    viewer::PaintDrawing(painter, shown.drawing, viewer::FitView(shown.drawing, size, 8));
    painter.end();
    const double draw = SecondsSince(start);

    const viewer::Drawing& drawing = shown.drawing;
    std::printf("open %.3f s\ndraw %.3f s\nelements %zu\nvertices %zu\npaths %zu\nlabels %zu\nmarkers %zu\n"
                "geometry %.1f MB\n",
                open, draw, drawing.Elements(), drawing.Vertices().size() + drawing.WideVertices().size(),
                drawing.Paths().size(), drawing.Labels().size(), drawing.Markers().size(),
                static_cast<double>(drawing.Bytes()) / 1e6);
    return 0;
}
