#pragma once
// The strokes gene outlines are made of, on the map canvas. Gene outlines hold a flood fill, so
// every stroke ends exactly on the pixel where the next one begins, and no span of a gene may turn
// into a whole circle because its two ends fell on one pixel.

#include "Platform/Canvas.h"

#include <initializer_list>

namespace Genedia {

// The copy pen in a colour and width.
void SetGenePen(Platform::TColor colour, int width);

// A line without its last pixel, as the canvas draws lines.
void DrawLine(Platform::TPoint a, Platform::TPoint b);

// A line that also sets its last pixel, so that it ends on b itself.
void DrawSegment(Platform::TPoint a, Platform::TPoint b);

// Joined lines through the points, each point set once; pass the first point again at the end to
// close the figure.
void DrawPolyline(std::initializer_list<Platform::TPoint> points);

// The arc at radius 150 + offset over the positions fromPos..toPos (fromPos < toPos), ending on the
// two points CircPoint(fromPos, offset) and CircPoint(toPos, offset), where lines of the outline
// begin. A span only a few pixels long whose ends, cut to whole pixels, lie on one ray or in the
// wrong order is drawn as the line between its ends: as an arc it would run the whole circle.
void DrawGeneArc(int fromPos, int toPos, int offset, Platform::TColor colour, int width);

} // namespace Genedia
