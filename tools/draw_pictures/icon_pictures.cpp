#include "icon_pictures.h"

QImage iconPicture(int side, IconPainter paint)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, side);
    painter.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}
