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

    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Version;
    QLabel* Label2;
    QLabel* Comments;
    QFrame* Panel2;
    QLabel* Image1;
};
