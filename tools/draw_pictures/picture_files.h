#pragma once

#include "icon_pictures.h"

#include <QImage>
#include <QList>
#include <QString>

// Writes pictures into one folder and reads each back at once, so a picture that would come out
// with the wrong size or too many colours stops the run instead of reaching the program.
class PictureFolder {
public:
    explicit PictureFolder(QString folder);

    void write(const QString &fileName, const QImage &picture, QSize size) const;

    // Stored as an 8-bit palette image limited to `palette`, which holds at most 16 colours.
    void writeWithPalette(const QString &fileName, const QImage &picture, QSize size,
                          const QList<QRgb> &palette) const;

    // An SVG picture of the icon, `side` pixels wide and high at its natural size.
    void writeScalable(const QString &fileName, IconPainter paint, int side) const;

private:
    QImage saveAndReload(const QString &fileName, const QImage &picture, QSize size) const;

    QString m_folder;
};
