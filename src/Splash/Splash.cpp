#include "Splash/Splash.h"

#include "Platform/Controls.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <qdrawutil.h>

namespace {

// A raised panel inside a thin black border line.
class TBorderedPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 2);
    }
};

QFont SplashFont(int pixelHeight) { return Platform::MakeFont(QStringLiteral("Arial"), pixelHeight, true); }

QLabel* SplashLabel(QWidget* parent, const QString& text, const QFont& font, int left, int top)
{
    QLabel* label = Platform::MakeLabel(parent, text, left, top);
    label->setFont(font);
    label->adjustSize();
    return label;
}

QLabel* SplashWrappedLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    QLabel* label = Platform::MakeWrappedLabel(parent, text, left, top, width, height);
    label->setFont(SplashFont(11));
    return label;
}

// Ends the loop once the window is on the screen. The expose event goes on to the window, which
// paints itself on it.
class TExposeWatcher : public QObject {
public:
    TExposeWatcher(QWindow* window, QEventLoop& loop)
        : FWindow(window)
        , FLoop(loop)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && FWindow->isExposed())
            FLoop.quit();
        return false;
    }

private:
    QWindow* FWindow;
    QEventLoop& FLoop;
};

} // namespace

TSplashScreen::TSplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , Panel1(new TBorderedPanel(this))
    , Label1(SplashLabel(Panel1, QStringLiteral("Orbimap"), SplashFont(16), 54, 39))
    , Version(SplashLabel(Panel1, QStringLiteral("Version 1.02/ 3.7. 1996"), SplashFont(11), 66, 71))
    , Label2(SplashWrappedLabel(Panel1, QStringLiteral("Plasmid map editor"), 38, 152, 176, 14))
    , Comments(SplashWrappedLabel(Panel1,
                                QStringLiteral("Draws circular and linear plasmid maps with restriction sites, "
                                               "a multiple cloning site and genes."),
                                24, 189, 241, 42))
    , Panel2(new QFrame(this))
    , Image1(new QLabel(Panel2))
{
    setFont(Platform::MakeFont(QStringLiteral("System"), 13, false));
    setFixedSize(544, 300);
    Panel1->setGeometry(0, 0, 544, 300);

    // A raised outer and a lowered inner bevel, three pixels each, in the colour of the form.
    Panel2->setGeometry(272, 12, 260, 276);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Raised);
    Panel2->setLineWidth(3);
    Panel2->setMidLineWidth(0);
    Image1->setGeometry(Panel2->contentsRect());
    Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/splash")));

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashScreen::ShowPainted()
{
    show();
    QWindow* window = windowHandle();
    if (!window->isExposed()) {
        QEventLoop loop;
        const TExposeWatcher watcher(window, loop);
        QTimer::singleShot(ExposeWait, &loop, &QEventLoop::quit);
        // Nothing the user does reaches the program before its main window is there.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!window->isExposed())
        hide();
}
