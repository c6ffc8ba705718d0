#include "Map/FigureShapes.h"

#include <utility>

namespace Map {

namespace {

// The centre of the pixel the circle's ring is drawn around.
const QPointF CircleCentre(CentreX + 0.5, CentreY + 0.5);
const QPointF PixelCentre(0.5, 0.5);

QRectF CircleBounds(int offset)
{
    const double r = BaseRadius + offset;
    return {CircleCentre.x() - r, CircleCentre.y() - r, 2 * r, 2 * r};
}

// Qt's angles run anticlockwise on the screen from 3 o'clock, in degrees; position 0 lies at 12.
double AngleOf(const TMapScale& scale, int position) { return 90.0 - 360.0 * position / scale.Length; }

} // namespace

TFigureShape LineFigure(QPainterPath path) { return {std::move(path), Qt::transparent, Qt::black, 1}; }

QPointF FigurePoint(const TMapScale& scale, int position, int offset)
{
    return scale.ExactAt(position, offset) + PixelCentre;
}

void AddBackboneCircle(QPainterPath& path, int offset) { path.addEllipse(CircleBounds(offset)); }

void ArcTo(QPainterPath& path, const TMapScale& scale, int from, int to, int offset)
{
    const double start = AngleOf(scale, from);
    path.arcTo(CircleBounds(offset), start, AngleOf(scale, to) - start);
}

} // namespace Map
