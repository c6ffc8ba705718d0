#pragma once
// Map drawing on the main window's picture: positions to points for the current plasmid, the
// backbone arc, and the redraw of every site and MCS figure.

#include "Mapdraw/Geometry.h"
#include "Platform/Canvas.h"

namespace Mapdraw {

// The canvas of the map picture, Image1 of the main window.
Platform::TCanvas& MapCanvas();

// Map points for the current plasmid length. Callers make sure a plasmid is defined.
TPoint CircPoint(int position, int offset);
TPoint LinPoint(int position, int offset);
// CircPoint or LinPoint, as the current map kind asks.
TPoint MapPoint(int position, int offset);

// The arc at radius 150 + offset over the positions fromPos..toPos (fromPos <= toPos), drawn in the
// colour with the pen width and the copy pen; the whole circle when both ends fall on one point.
void DrawBackboneArc(int fromPos, int toPos, int offset, Platform::TColor color, int penWidth);

// Draws the leader figure of every restriction-site label, then that of the MCS label.
void RedrawSiteLines();
void RedrawMcsLines();

} // namespace Mapdraw
