#pragma once
// The nine gene styles and the half width of a gene. A style is a shape (styles 0..2 arrows, 3..8
// boxes, 3..5 with a small direction arrow beside the box) and a fill: white, gray, black in turn.
//
//   style   0      1      2      3      4      5      6      7      8
//   shape   arrow  arrow  arrow  box+>  box+>  box+>  box    box    box
//   fill    white  gray   black  white  gray   black  white  gray   black
//
// After the fill the outline is drawn in its final colour: black, except gray around gray genes;
// one pixel wide around white genes and on linear maps, two pixels around gray and black genes on
// circular maps.

#include "Platform/Colors.h"

#include <cstdint>

namespace Map {

constexpr int StyleCount = 9;
constexpr int ThicknessCount = 4;

constexpr bool IsArrowStyle(int style) { return style < 3; }
constexpr bool HasDirectionArrow(int style) { return style >= 3 && style <= 5; }

constexpr Platform::TColor FillColour(int style)
{
    switch (style % 3) {
    case 1:
        return Platform::clGray;
    case 2:
        return Platform::clBlack;
    default:
        return Platform::clWhite;
    }
}

constexpr Platform::TColor OutlineColour(int style) { return style % 3 == 1 ? Platform::clGray : Platform::clBlack; }
constexpr int CircOutlineWidth(int style) { return style % 3 == 0 ? 1 : 2; }

// Round((thickness + 3) * 1.5), one less except for styles 0 and 3, and 0 for thickness 0:
// 6, 8, 9 or 5, 7, 8 pixels for thicknesses 1, 2, 3.
std::int16_t HalfWidthFor(int style, int thickness);

} // namespace Map
