#pragma once
// Map drawing on the main window's picture: positions to points for the current plasmid and the
// redraw of every site and MCS figure.

#include "Map/Geometry.h"
#include "Platform/Canvas.h"

namespace Mapdraw {

using Platform::TPoint;

// The canvas of the map picture, Image1 of the main window.
Platform::TCanvas& MapCanvas();

// The scale of the current plasmid: its length and kind of map.
Map::TMapScale CurrentScale();

// Map points for the current plasmid length. Callers make sure a plasmid is defined.
TPoint CircPoint(int position, int offset);
TPoint LinPoint(int position, int offset);
// CircPoint or LinPoint, as the current map kind asks.
TPoint MapPoint(int position, int offset);

// Draws the leader figure of every restriction-site label, then that of the MCS label.
void RedrawSiteLines();
void RedrawMcsLines();

} // namespace Mapdraw
