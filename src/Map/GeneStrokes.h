#pragma once
// The strokes gene outlines are made of. Gene outlines hold a flood fill, so every stroke ends
// exactly on the pixel where the next one begins, and no span of a gene may turn into a whole
// circle because its two ends fell on one pixel.

#include "Map/Geometry.h"
#include "Platform/Canvas.h"

#include <initializer_list>

namespace Map {

// The copy pen in a colour and width.
void SetGenePen(Platform::TCanvas& canvas, Platform::TColor colour, int width);

// A line without its last pixel, as the canvas draws lines.
void DrawLine(Platform::TCanvas& canvas, TPoint a, TPoint b);

// A line that also sets its last pixel, so that it ends on b itself.
void DrawSegment(Platform::TCanvas& canvas, TPoint a, TPoint b);

// Joined lines through the points, each point set once; pass the first point again at the end to
// close the figure.
void DrawPolyline(Platform::TCanvas& canvas, std::initializer_list<TPoint> points);

// The arc at radius 150 + offset over the positions fromPos..toPos (fromPos <= toPos), drawn in the
// colour with the pen width and the copy pen; the whole circle when both ends fall on one point.
void DrawBackboneArc(Platform::TCanvas& canvas, const TMapScale& scale, int fromPos, int toPos, int offset,
                     Platform::TColor colour, int width);

// The arc at radius 150 + offset over the positions fromPos..toPos (fromPos < toPos, either of them
// may lie below 0), ending on the two points Circ(fromPos, offset) and Circ(toPos, offset), where
// lines of the outline begin. A span only a few pixels long whose ends, cut to whole pixels, lie on
// one ray or in the wrong order is drawn as the line between its ends: as an arc it would run the
// whole circle.
void DrawGeneArc(Platform::TCanvas& canvas, const TMapScale& scale, int fromPos, int toPos, int offset,
                 Platform::TColor colour, int width);

} // namespace Map
