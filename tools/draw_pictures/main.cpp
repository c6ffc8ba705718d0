// Draws every picture the program shows and writes them as PNG files into one folder:
//   draw_pictures <out-dir>
// The output is the same byte for byte on every run, so the files can be kept under version
// control and any change to them comes from a change to this code.

#include "about_button.h"
#include "about_icon.h"
#include "document_icon.h"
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

    const QList<QRgb> helixColours = helixPalette();
    for (int frame = 0; frame < helixFrameCount; ++frame)
        folder.writeWithPalette(QString("frame%1.png").arg(frame + 1, 2, 10, QChar('0')),
                                helixFrame(frame), {128, 131}, helixColours);
    folder.writeWithPalette("splash.png", splashHelix(), {248, 264}, helixColours);
    folder.writeWithPalette("about_icon.png", aboutIcon(), {48, 46}, aboutIconPalette());
}

// The program's icon and the map file's icon, laid out as in the hicolor icon theme, so that they
// are installed as they stand. The window icon is the 16 and 32 pixel program icon.
void writeDesktopIcons(const QString &folder)
{
    const QString theme = folder + "/hicolor/";
    for (int side : {16, 32, 48, 64, 128, 256}) {
        const QString sizeFolder = theme + QString("%1x%1/").arg(side);
        PictureFolder(sizeFolder + "apps").write("orbimap.png", windowIcon(side), {side, side});
        PictureFolder(sizeFolder + "mimetypes")
            .write("application-x-orbimap-map.png", documentIcon(side), {side, side});
    }
    PictureFolder(theme + "scalable/apps").writeScalable("orbimap.svg", paintWindowIcon, 256);
    PictureFolder(theme + "scalable/mimetypes")
        .writeScalable("application-x-orbimap-map.svg", paintDocumentIcon, 256);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <out-dir>\n");
        return 2;
    }
    try {
        const QString folder = QString::fromLocal8Bit(argv[1]);
        writeAllPictures(PictureFolder(folder));
        writeDesktopIcons(folder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "draw_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
