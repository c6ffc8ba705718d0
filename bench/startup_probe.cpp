// The program's start-up, ended as soon as the main window has been shown. With a map file as its
// argument it opens that map as the program opens the file named on its command line, so the time
// and memory of a large open map can be measured.

#include "Drawform/Startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartUp(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    // The first pass of the event loop paints the window; then the probe ends. (quit() would close
    // the main window first, which asks before a defined plasmid is lost.)
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
