// The program's tests run the real application object on Qt's offscreen platform.

#include "TestOutput.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunAllTests(argc, argv);
}
