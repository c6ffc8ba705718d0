#include "Drawform/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Orbimap"));
    StartUp();
    // Runs until the main window closes or Exit ends the program, with exit code 0.
    return QApplication::exec();
}
