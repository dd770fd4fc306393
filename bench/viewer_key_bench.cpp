// Shows a drawing in a dialog as the preview does (the control filling a
// dialog the size of the preview's), presses Escape when the delay is up and
// prints how long the dialog took to end from that moment: what a person
// pressing a key then would wait; and the longest the event loop was held
// before, as a timer due every 5 ms saw it.
//
//   viewer_key_bench FILE MILLISECONDS
#include "platform/viewer/viewer_control.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: viewer_key_bench FILE MILLISECONDS\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const int delay = std::atoi(argv[2]);
    QDialog dialog;
    dialog.resize(1140, 800);
    auto* control = new viewer::ViewerControl(&dialog, viewer::StoredState{});
    control->setGeometry(14, 14, 1140 - 28, 750);
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(5);
    clock.start();
    // Handled once the event loop comes to it, as a key pressed then would be.
    QTimer::singleShot(delay, Qt::PreciseTimer, &dialog, [&dialog] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    });
    control->SetFile(argv[1]);
    last = clock.elapsed();
    dialog.exec();
    std::printf("key to end %.3f s\nlongest held %.3f s\nbusy %d\n",
                static_cast<double>(clock.elapsed() - delay) / 1000.0, static_cast<double>(longest) / 1000.0,
                control->Busy() ? 1 : 0);
    return 0;
}
