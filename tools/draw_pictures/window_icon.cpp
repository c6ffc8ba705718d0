#include "window_icon.h"

#include "icon_pictures.h"
#include "plasmid_ring.h"

void paintWindowIcon(QPainter &painter, double side)
{
    const double unit = side / 32.0;
    const QPointF centre(side / 2.0, side / 2.0);
    // A light disc behind the ring keeps the map readable on dark title bars.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfc, 0xfc, 0xf6));
    painter.drawEllipse(centre, 15.5 * unit, 15.5 * unit);
    paintPlasmidRing(painter, centre, unit);
}

QImage windowIcon(int side) { return iconPicture(side, paintWindowIcon); }
