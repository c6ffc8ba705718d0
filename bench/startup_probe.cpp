// The program's start-up, ended as soon as the main window has been shown. With a map file as its
// argument it opens that map first, as Open does, so the memory of a large open map can be measured.

#include "Drawform/Startup.h"
#include "Genedia/Genedia.h"
#include "Plafile/Plafile.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartUp();
    if (argc > 1) {
        Plafile::ReadPlaFile(QString::fromLocal8Bit(argv[1]));
        GeneDialog->DrawGene();
    }
    // The first pass of the event loop paints the window; then the probe ends. (quit() would close
    // the main window first, which asks before a defined plasmid is lost.)
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
