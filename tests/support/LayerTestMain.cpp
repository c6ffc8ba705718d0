// Tests of the layers below the forms run with a GUI application object but no widgets, on Qt's
// offscreen platform: fonts and pictures work, windows do not exist.

#include "TestOutput.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunAllTests(argc, argv);
}
