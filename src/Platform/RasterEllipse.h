#pragma once
// The pixel ring of an ellipse and the angular order the arcs are cut from.

#include "Platform/Canvas.h"

#include <vector>

namespace Platform {

// The outline of the ellipse with integer radii rx, ry around the origin, as screen offsets
// (y grows downward). Points come from the midpoint rule on the ellipse equation, so every pixel
// lies within about half a pixel of the exact curve. The ring is closed, 8-connected and thin:
// no pixel repeats and every pixel has exactly two ring neighbours, so a 4-connected fill cannot
// leak through it. It starts at the 3 o'clock pixel (rx, 0) and runs counter-clockwise on the
// screen, strictly increasing in ScreenAngleLess order. A flat box (rx or ry zero) gives its
// straight line, whose pixels are not in angular order.
std::vector<TPoint> EllipseRing(int rx, int ry);

// Compares the directions of two offsets from a centre by the angle counted counter-clockwise on
// the screen from 3 o'clock, in [0, 360). The zero offset counts as 3 o'clock. Exact integer
// arithmetic, so the order agrees with the ring's whatever the coordinates.
bool ScreenAngleLess(TPoint a, TPoint b);

} // namespace Platform
