// Draws every picture the program shows and writes them as PNG files into one folder:
//   draw_pictures <out-dir>
// The output is the same byte for byte on every run, so the files can be kept under version
// control and any change to them comes from a change to this code.

#include "about_button.h"
#include "about_icon.h"
#include "helix_pictures.h"
#include "picture_files.h"
#include "pixel_art.h"
#include "toolbar_pictures.h"
#include "window_icon.h"

#include <cstdio>
#include <exception>

namespace {

void writeToolbarPicture(const PictureFolder &folder, const QString &name, const QImage &picture)
{
    const QSize size(16, 16);
    folder.write(name + ".png", picture, size);
    folder.write(name + "_disabled.png", disabledTwin(picture), size);
}

void writeAllPictures(const PictureFolder &folder)
{
    writeToolbarPicture(folder, "new", newPicture());
    writeToolbarPicture(folder, "load", loadPicture());
    writeToolbarPicture(folder, "save", savePicture());
    writeToolbarPicture(folder, "print", printPicture());
    writeToolbarPicture(folder, "switch", switchPicture());

    folder.write("about_button.png", aboutButtonPicture(), {26, 26});
    folder.write("icon32.png", windowIcon(32), {32, 32});
    folder.write("icon16.png", windowIcon(16), {16, 16});

    const QList<QRgb> helixColours = helixPalette();
    for (int frame = 0; frame < helixFrameCount; ++frame)
        folder.writeWithPalette(QString("frame%1.png").arg(frame + 1, 2, 10, QChar('0')),
                                helixFrame(frame), {128, 131}, helixColours);
    folder.writeWithPalette("splash.png", splashHelix(), {248, 264}, helixColours);
    folder.writeWithPalette("about_icon.png", aboutIcon(), {48, 46}, aboutIconPalette());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <out-dir>\n");
        return 2;
    }
    try {
        writeAllPictures(PictureFolder(QString::fromLocal8Bit(argv[1])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "draw_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
