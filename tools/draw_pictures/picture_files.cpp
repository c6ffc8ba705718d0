/*
 * Saves pictures as PNG or SVG into one folder, then opens the written file again and throws if
 * what comes back does not match what was asked for. Both PNG routes run through saveAndReload;
 * the palette route reduces the colours beforehand and inspects the reloaded image afterwards. The
 * SVG route paints straight into the file and checks it with its own renderer. Problems surface as
 * std::runtime_error, and a file that fails its check after saving stays on disk.
 */
#include "picture_files.h"

#include <QDir>
#include <QSet>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <stdexcept>
#include <utility>

namespace {

constexpr qsizetype maximumPaletteSize = 16;

// 96 dots per inch. The resolution goes into the file, and left alone it would come from
// whatever screen the run happens to see.
constexpr int dotsPerMeter = 3780;

[[noreturn]] void fail(const QString &fileName, const QString &problem)
{
    throw std::runtime_error((fileName + ": " + problem).toStdString());
}

qsizetype distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

PictureFolder::PictureFolder(QString folder)
    : m_folder(std::move(folder))
{
    // mkpath creates missing parent folders too and succeeds if the folder already exists, so
    // repeated runs work.
    if (!QDir().mkpath(m_folder))
        fail(m_folder, "cannot create the folder");
}

void PictureFolder::write(const QString &fileName, const QImage &picture, QSize size) const
{
    saveAndReload(fileName, picture, size);
}

void PictureFolder::writeWithPalette(const QString &fileName, const QImage &picture, QSize size,
                                     const QList<QRgb> &palette) const
{
    // Checked before anything is saved, so an oversized palette leaves no file behind.
    if (palette.size() > maximumPaletteSize)
        fail(fileName, QString("palette of %1 colours").arg(palette.size()));
    // Each pixel takes the nearest palette colour without dithering, so flat areas stay flat.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, palette);
    const QImage reloaded = saveAndReload(fileName, indexed, size);
    if (reloaded.format() != QImage::Format_Indexed8)
        fail(fileName, "was not stored with a palette");
    // Counts the colours the pixels really use, not the entries in the colour table.
    if (distinctColours(reloaded) > maximumPaletteSize)
        fail(fileName, QString("holds %1 colours").arg(distinctColours(reloaded)));
}

void PictureFolder::writeScalable(const QString &fileName, IconPainter paint, int side) const
{
    const QString path = QDir(m_folder).filePath(fileName);
    {
        // The inner block ends the life of painter and generator before the file is opened again
        // below.
        QSvgGenerator generator;
        generator.setFileName(path);
        // Size and view box agree, so one drawing unit is one pixel at natural size.
        generator.setSize({side, side});
        generator.setViewBox(QRect(0, 0, side, side));
        generator.setResolution(96);
        generator.setTitle("Orbimap");
        QPainter painter;
        if (!painter.begin(&generator))
            fail(fileName, "cannot be written");
        // No application object runs here, so the default font has no size, which the SVG writer
        // warns about; the icons hold no text, and any sized font quiets it.
        painter.setFont(QFont("Liberation Sans", 12));
        paint(painter, side);
        if (!painter.end())
            fail(fileName, "cannot be written");
    }
    const QSvgRenderer reloaded(path);
    if (!reloaded.isValid())
        fail(fileName, "does not read back as a picture");
    if (reloaded.viewBox() != QRect(0, 0, side, side))
        fail(fileName, "reads back at the wrong size");
}

QImage PictureFolder::saveAndReload(const QString &fileName, const QImage &picture,
                                    QSize size) const
{
    if (picture.size() != size)
        fail(fileName, "drawn at the wrong size");
    // The resolution is set on a copy, which leaves the caller's picture untouched.
    QImage stored = picture;
    stored.setDotsPerMeterX(dotsPerMeter);
    stored.setDotsPerMeterY(dotsPerMeter);
    const QString path = QDir(m_folder).filePath(fileName);
    if (!stored.save(path, "PNG"))
        fail(fileName, "cannot be written");
    const QImage reloaded(path);
    // A file that cannot be loaded gives a null image of size 0 x 0, so this test catches that as
    // well.
    if (reloaded.size() != size)
        fail(fileName, "reads back at the wrong size");
    return reloaded;
}
