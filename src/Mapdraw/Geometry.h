#pragma once
// Positions along the plasmid to pixels of the 562 x 450 map picture. Pure functions of the
// plasmid length; the map's own CircPoint and LinPoint read the length and call these.

#include "Platform/Canvas.h"

#include <cstdint>

namespace Mapdraw {

using Platform::TPoint;

constexpr int CentreX = 278;
constexpr int CentreY = 222;
constexpr int BaseRadius = 150;
constexpr int LinearLeft = 20;
constexpr int LinearWidth = 500;
constexpr int LinearBaseY = 300;

// The point at the angle of the position (0 at the top, growing clockwise on the screen) on the
// circle of radius 150 + offset around (278, 222); both coordinates truncated toward zero.
TPoint CircPointFor(int length, int position, int offset);

// The point at x = 20 + Round(position * 500 / length) and y = 300 + offset.
TPoint LinPointFor(int length, int position, int offset);

} // namespace Mapdraw
