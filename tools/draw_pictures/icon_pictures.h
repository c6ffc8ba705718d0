#pragma once

#include <QImage>
#include <QPainter>

// An icon is one painting at any size: into a transparent raster picture here, into a scalable
// picture by PictureFolder::writeScalable.
using IconPainter = void (*)(QPainter &painter, double side);

QImage iconPicture(int side, IconPainter paint);
