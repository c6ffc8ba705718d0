#include "document_icon.h"

#include "icon_pictures.h"
#include "plasmid_ring.h"

#include <algorithm>
#include <cmath>

void paintDocumentIcon(QPainter &painter, double side)
{
    const double unit = side / 32.0;
    // The outline is at least one pixel wide and sits on the middle of a pixel row, so that the
    // sheet's edges stay sharp at the small sizes.
    const double line = std::max(1.0, std::round(unit / 2.0));
    const double left = std::round(5.0 * unit) + line / 2.0;
    const double right = std::round(27.0 * unit) - line / 2.0;
    const double top = std::round(1.0 * unit) + line / 2.0;
    const double bottom = std::round(31.0 * unit) - line / 2.0;
    const double fold = std::round(7.0 * unit);

    const QColor outline(0x50, 0x50, 0x50);
    painter.setPen(QPen(outline, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0xfc, 0xfc, 0xf6));
    painter.drawPolygon(QPolygonF{{left, top}, {right - fold, top}, {right, top + fold},
                                  {right, bottom}, {left, bottom}});
    painter.setBrush(QColor(0xd8, 0xd8, 0xd0));
    painter.drawPolygon(QPolygonF{{right - fold, top}, {right - fold, top + fold}, {right, top + fold}});

    const QPointF centre((left + right) / 2.0, (top + fold + bottom) / 2.0);
    paintPlasmidRing(painter, centre, 0.62 * unit);
}

QImage documentIcon(int side) { return iconPicture(side, paintDocumentIcon); }
