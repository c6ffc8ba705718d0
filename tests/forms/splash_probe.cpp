// The splash screen as the start-up shows it, on the X server that DISPLAY names: shown as the
// start-up shows it, then the screen's own pixels where it stands are read at once, before any
// further event is handled, as the start-up goes straight on to make its forms. The picture read
// is written to the file named on the command line.

#include "Platform/Startup.h"
#include "Splash/Splash.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: splash_probe PICTURE.png\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    Platform::PrepareApplication();
    TSplashScreen splash;
    splash.ShowPainted();
    // The root window's pixels: what the screen shows, whichever window shows it.
    const QRect place = splash.geometry();
    const QPixmap shown = splash.screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height());
    return shown.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
