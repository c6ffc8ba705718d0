#pragma once
// The splash screen, shown while the program creates its windows.

#include <QWidget>

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    TSplashScreen();
};
