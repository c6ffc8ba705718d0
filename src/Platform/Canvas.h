#pragma once
// The drawing steps of the map speak to this interface only; TRasterCanvas carries them out on a
// bitmap with the old pixel rules, and another canvas (vector export) can replay the same steps.

#include "Platform/Colors.h"
#include "Platform/Point.h"

#include <span>

namespace Platform {

// pmCopy: the pen colour replaces the pixel; pmWhite: every touched pixel becomes white whatever
// the pen colour; pmNot: every touched pixel is inverted, so a figure drawn twice vanishes.
enum class TPenMode { pmCopy, pmWhite, pmNot };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1; // 1 or 2
    TPenMode Mode = TPenMode::pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;

    // Moves the pen position without drawing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the pen position to (x, y) without the last pixel; the pen position becomes (x, y).
    virtual void LineTo(int x, int y) = 0;
    // Joined segments; each inner vertex belongs to the segment that starts there, the last point
    // is not set. Fewer than two points draw nothing.
    virtual void Polyline(std::span<const TPoint> points) = 0;
    // Arc of the ellipse inscribed in the box (x1, y1)-(x2, y2), running counter-clockwise on the
    // screen from the ray through (x3, y3) to the ray through (x4, y4), both rays from the box's
    // centre. The whole ellipse when the two ray points coincide.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Fills the rectangle left..right-1, top..bottom-1 with the brush.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    // Boundary fill: every pixel 4-connected to (x, y) that is not of the border colour gets the
    // brush colour. Nothing happens when the start point itself has the border colour or lies outside.
    virtual void FloodFill(int x, int y, TColor border) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The colour of one pixel; clWhite outside the bitmap.
    virtual TColor Pixel(int x, int y) const = 0;
};

} // namespace Platform
