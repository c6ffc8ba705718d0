// The baseline of the renderer's benchmark: a bare Qt program that only writes a blank 562 x 450
// PNG, started the same way as orbimap-render.
//   blank_png OUT.png

#include <QGuiApplication>
#include <QImage>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage picture(562, 450, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG", 80) ? 0 : 1;
}
