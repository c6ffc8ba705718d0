#pragma once
// The splash screen, shown while the program creates its windows: the program's name and version
// beside a picture of a DNA double helix. It has no behaviour of its own.

#include <QWidget>

class QFrame;
class QLabel;

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    TSplashScreen();

    // Shows the splash screen and returns once the screen shows it painted. A window manager puts
    // a new window on the screen some time after the program asked for it, and the start-up then
    // makes its forms without handling any event: a splash left to be painted when the screen
    // reports it shown would stay a blank rectangle for its whole life. One that is still not on
    // the screen after ExposeWait is hidden again, so that it never shows unpainted.
    void ShowPainted();
    static constexpr int ExposeWait = 500; // milliseconds

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Version;
    QLabel* Label2;
    QLabel* Comments;
    QFrame* Panel2;
    QLabel* Image1;
};
