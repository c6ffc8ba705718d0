/*
 * Draws a ring and lays two filled bands over it, each built as one closed polygon in bandPath
 * from points that onCircle computes. The ring comes first so that the bands cover it. Lengths and
 * pen widths are multiples of the unit, so the drawing keeps its proportions at any size; the
 * painter is left with the last pen and brush.
 */
#include "plasmid_ring.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Angles in degrees counter-clockwise from three o'clock, as on a map read clockwise from 12.
QPointF onCircle(QPointF centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The sine is subtracted because y grows downwards: 90 degrees lands above the centre.
    return centre + QPointF(radius * std::cos(radians), -radius * std::sin(radians));
}

// A band along the circle from `fromDegrees` clockwise to `toDegrees`, ending in an arrow head
// when `headDegrees` > 0.
QPainterPath bandPath(QPointF centre, double radius, double width, double fromDegrees,
                      double toDegrees, double headDegrees)
{
    const double inner = radius - width / 2.0;
    const double outer = radius + width / 2.0;
    // Clockwise means falling angles, so adding the head's length steps back from the tip. The red
    // band runs from 100 to -30 with a head of 36: its body stops at 6 degrees.
    const double bodyEnd = toDegrees + headDegrees;
    constexpr int steps = 24;
    QPolygonF outline;
    for (int step = 0; step <= steps; ++step)
        outline << onCircle(centre, outer, fromDegrees + (bodyEnd - fromDegrees) * step / steps);
    if (headDegrees > 0.0) {
        const double spread = width * 0.7;
        // Outer barb, tip, inner barb: this order continues the outer edge and leads into the
        // inner one without the outline crossing itself.
        outline << onCircle(centre, outer + spread, bodyEnd) << onCircle(centre, radius, toDegrees)
                << onCircle(centre, inner - spread, bodyEnd);
    }
    // The inner edge is walked backwards, which closes the band into a single loop.
    for (int step = steps; step >= 0; --step)
        outline << onCircle(centre, inner, fromDegrees + (bodyEnd - fromDegrees) * step / steps);
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

} // namespace

void paintPlasmidRing(QPainter &painter, QPointF centre, double unit)
{
    const double ringRadius = 10.5 * unit;
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.0 * unit));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, ringRadius, ringRadius);

    const double bandWidth = 4.5 * unit;
    painter.setPen(QPen(QColor(0x80, 0x08, 0x08), unit));
    painter.setBrush(QColor(0xe0, 0x20, 0x18));
    painter.drawPath(bandPath(centre, ringRadius, bandWidth, 100.0, -30.0, 36.0));
    painter.setPen(QPen(QColor(0x10, 0x28, 0x78), unit));
    painter.setBrush(QColor(0x28, 0x5c, 0xd4));
    painter.drawPath(bandPath(centre, ringRadius, bandWidth, 250.0, 195.0, 0.0));
}
