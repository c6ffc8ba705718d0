#include "Genedia/GeneStrokes.h"

#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"

#include <cstdlib>
#include <span>

namespace Genedia {

using Platform::TPoint;

namespace {

// Ray points this close, in both x and y, can have had their order changed by cutting to pixels.
constexpr int NearDistance = 3;

} // namespace

void SetGenePen(Platform::TColor colour, int width)
{
    Mapdraw::MapCanvas().Pen = {colour, width, Platform::TPenMode::pmCopy};
}

void DrawLine(TPoint a, TPoint b)
{
    Platform::TCanvas& canvas = Mapdraw::MapCanvas();
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
}

void DrawSegment(TPoint a, TPoint b)
{
    DrawLine(a, b);
    Platform::TCanvas& canvas = Mapdraw::MapCanvas();
    // A line one pixel long sets just its first pixel.
    canvas.MoveTo(b.x, b.y);
    canvas.LineTo(b.x + 1, b.y);
}

void DrawPolyline(std::initializer_list<TPoint> points)
{
    Mapdraw::MapCanvas().Polyline(std::span(points.begin(), points.size()));
}

void DrawGeneArc(int fromPos, int toPos, int offset, Platform::TColor colour, int width)
{
    const TPoint a = Mapdraw::CircPoint(fromPos, offset);
    const TPoint b = Mapdraw::CircPoint(toPos, offset);
    const bool near = std::abs(a.x - b.x) <= NearDistance && std::abs(a.y - b.y) <= NearDistance;
    const bool shortSpan = 2 * (toPos - fromPos) < ParaDialog->RetLength();
    // Two ends a few pixels apart can fall on one ray, or even change places, once cut to whole
    // pixels; the arc primitive would then run the whole circle or the long way round. So a short
    // span is an arc only while its end lies strictly clockwise of its start on the screen
    // (positive cross product). A long span with near ends has its gap around position 0 at the
    // top, where its start lies right of its end, so it always runs the long way as it should.
    const long long ax = a.x - Mapdraw::CentreX;
    const long long ay = a.y - Mapdraw::CentreY;
    const long long bx = b.x - Mapdraw::CentreX;
    const long long by = b.y - Mapdraw::CentreY;
    const bool clockwise = ax * by - ay * bx > 0;
    if (near && shortSpan && !clockwise) {
        SetGenePen(colour, width);
        DrawSegment(a, b);
        return;
    }
    Mapdraw::DrawBackboneArc(fromPos, toPos, offset, colour, width);
}

} // namespace Genedia
