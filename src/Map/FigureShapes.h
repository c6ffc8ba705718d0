#pragma once
// The words the vector figure of the map is made of: points in picture units and arcs along the
// backbone. One picture unit is one pixel of the screen picture, and (0, 0) its top-left corner, so
// the pixel (x, y) covers the unit square from (x, y) to (x + 1, y + 1). A figure point lies where
// the screen draws the pixel of the same map point: at that pixel's centre, half a unit in, so that
// a line of width 1 covers the pixels the screen sets for it.

#include "Map/Geometry.h"

#include <QColor>
#include <QPainterPath>

namespace Map {

// One figure: a path, filled when Fill is not transparent, outlined when Width is more than 0.
struct TFigureShape {
    QPainterPath Path;
    QColor Fill = Qt::transparent;
    QColor Outline = Qt::black;
    int Width = 1;
};

// A black line of width 1, not filled.
TFigureShape LineFigure(QPainterPath path);

// The exact point of a position and an offset across the backbone, on the scale's kind of map.
QPointF FigurePoint(const TMapScale& scale, int position, int offset);

// The circle of the circular map, at radius 150 + offset.
void AddBackboneCircle(QPainterPath& path, int offset);

// Continues the path along the circle of radius 150 + offset from the point of position `from` to
// that of `to`: clockwise on the screen while `to` is larger, anticlockwise while it is smaller.
// Positions beyond the length go on round the circle.
void ArcTo(QPainterPath& path, const TMapScale& scale, int from, int to, int offset);

} // namespace Map
