#include "Map/GeneStrokes.h"

#include <cstdlib>
#include <span>

namespace Map {

using Platform::TCanvas;

namespace {

// Ray points this close, in both x and y, can have had their order changed by cutting to pixels.
constexpr int NearDistance = 3;

} // namespace

void SetGenePen(TCanvas& canvas, Platform::TColor colour, int width)
{
    canvas.Pen = {colour, width, Platform::TPenMode::pmCopy};
}

void DrawLine(TCanvas& canvas, TPoint a, TPoint b)
{
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
}

void DrawSegment(TCanvas& canvas, TPoint a, TPoint b)
{
    DrawLine(canvas, a, b);
    // A line one pixel long sets just its first pixel.
    canvas.MoveTo(b.x, b.y);
    canvas.LineTo(b.x + 1, b.y);
}

void DrawPolyline(TCanvas& canvas, std::initializer_list<TPoint> points)
{
    canvas.Polyline(std::span(points.begin(), points.size()));
}

void DrawBackboneArc(TCanvas& canvas, const TMapScale& scale, int fromPos, int toPos, int offset,
                     Platform::TColor colour, int width)
{
    canvas.Pen.Mode = Platform::TPenMode::pmCopy;
    canvas.Pen.Color = colour;
    canvas.Pen.Width = width;
    const TPoint a = scale.Circ(fromPos, offset);
    const TPoint b = scale.Circ(toPos, offset);
    const int r = BaseRadius + offset;
    // Counter-clockwise from toPos back to fromPos covers the positions fromPos..toPos.
    canvas.Arc(CentreX - r, CentreY - r, CentreX + r, CentreY + r, b.x, b.y, a.x, a.y);
}

void DrawGeneArc(TCanvas& canvas, const TMapScale& scale, int fromPos, int toPos, int offset,
                 Platform::TColor colour, int width)
{
    const TPoint a = scale.Circ(fromPos, offset);
    const TPoint b = scale.Circ(toPos, offset);
    const bool near = std::abs(a.x - b.x) <= NearDistance && std::abs(a.y - b.y) <= NearDistance;
    const bool shortSpan = 2 * (toPos - fromPos) < scale.Length;
    // Two ends a few pixels apart can fall on one ray, or even change places, once cut to whole
    // pixels; the arc primitive would then run the whole circle or the long way round. So a short
    // span is an arc only while its end lies strictly clockwise of its start on the screen
    // (positive cross product). A long span with near ends has a gap of a few pixels between its
    // end and its start, at position 0 or, for a span that goes on below 0, wherever it lies.
    // Cutting to pixels keeps the order of each coordinate, so the ends can meet on one ray across
    // that gap, which makes the arc the whole circle it nearly is, but never change places: it
    // always runs the long way as it should.
    const long long ax = a.x - CentreX;
    const long long ay = a.y - CentreY;
    const long long bx = b.x - CentreX;
    const long long by = b.y - CentreY;
    const bool clockwise = ax * by - ay * bx > 0;
    if (near && shortSpan && !clockwise) {
        SetGenePen(canvas, colour, width);
        DrawSegment(canvas, a, b);
        return;
    }
    DrawBackboneArc(canvas, scale, fromPos, toPos, offset, colour, width);
}

} // namespace Map
