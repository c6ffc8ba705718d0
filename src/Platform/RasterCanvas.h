#pragma once
// The canvas the map is drawn on in the editor: plain integer pixel rules on a bitmap, so that
// figures drawn with pmNot can be erased by drawing them again and outlines hold a flood fill.
//
// Pixel rules:
// - Every pixel of one primitive (a line, a whole polyline, an arc with its joins, a fill) is
//   touched exactly once, however the primitive crosses itself. Pen width 2 paints the 2x2 block
//   right of and below every pixel of the 1-pixel path, still once per pixel. Pixels outside the
//   bitmap are dropped.
// - Lines leave out their last pixel, so joined segments share their vertices once.
// - Arcs are cut from the ellipse's pixel ring (see EllipseRing): the ring pixels whose direction
//   from the centre lies counter-clockwise on the screen from the start ray to the end ray, both
//   rays included.
// - Joining: the map builds closed outlines from an arc and straight lines that start at the
//   arc's ray points, each the exact circle point cut to whole pixels and so up to about 1.5
//   pixels off the ring. When a ray point lies within 3 pixels (in both x and y) of the ring pixels
//   next to its ray, the arc is carried on to it: a short line, both ends included, joins the ray
//   point to the first ring pixel of the arc, and likewise the last ring pixel to the end ray
//   point. An arc that holds no ring pixel at all joins its two ray points directly. So an arc and
//   lines from its ray points form a gap-free 8-connected outline for any angles. Ray points
//   farther away are only directions, as usual.
// - The whole ellipse is drawn when the two rays have the same direction (in particular when the
//   ray points coincide); the joining rule still applies to them.

#include "Platform/Canvas.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

class TRasterCanvas final : public TCanvas {
public:
    // Draws on image, which must be Format_RGB32 and outlive the canvas; the image may be resized
    // between calls.
    explicit TRasterCanvas(QImage& image);

    // Called after each primitive that changed a pixel, so the view of the bitmap can repaint.
    std::function<void()> OnChange;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(std::span<const TPoint> points) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void FloodFill(int x, int y, TColor border) override;

    int Width() const override;
    int Height() const override;
    TColor Pixel(int x, int y) const override;

private:
    struct TCachedRing {
        int Rx;
        int Ry;
        std::vector<TPoint> Pixels;
    };

    // Sets up one primitive whose touched pixels become (pixel & keep) ^ flip.
    void BeginPrimitive(QRgb keep, QRgb flip);
    void BeginPenPrimitive();
    void EndPrimitive();
    bool IsTouched(int x, int y) const;
    // Changes one pixel unless it is outside or already touched by this primitive.
    void Touch(int x, int y);
    // One pixel of the 1-pixel path, widened by the pen.
    void PenPixel(int x, int y);
    void PenLine(TPoint from, TPoint to, bool includeLast);
    const std::vector<TPoint>& RingFor(int rx, int ry);

    QImage& m_image;
    TPoint m_penPos;
    // For every pixel, the serial number of the last primitive that touched it.
    std::vector<std::uint32_t> m_touchedBy;
    std::uint32_t m_serial = 0;
    std::vector<TCachedRing> m_rings;
    std::vector<TPoint> m_fillSeeds;

    // The primitive being drawn.
    QRgb* m_bits = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    QRgb m_keep = 0;
    QRgb m_flip = 0;
    bool m_changed = false;
};

} // namespace Platform
