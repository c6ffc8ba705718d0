/*
 * Draws lines, arcs and fills straight into the pixels of a 32-bit QImage. A primitive opens with
 * BeginPrimitive, which reads the image's size and pixel pointer and takes a new serial number,
 * and closes with EndPrimitive, which drops the pointer and reports a change. In between, pen
 * drawing and flood fills go through Touch, which uses the serial to change a pixel just once,
 * while FillRect writes its rows directly.
 */
#include "Platform/RasterCanvas.h"

#include "Platform/RasterEllipse.h"
#include "Platform/RasterLine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace Platform {

namespace {

constexpr QRgb AlphaBits = 0xFF000000;
constexpr QRgb ColourBits = 0x00FFFFFF;
// Ray points this close to the ring, in both x and y, are joined to the arc.
constexpr int JoinDistance = 3;
// Radii of the rings kept; the map uses a handful, zooming may bring new ones.
constexpr std::size_t RingCacheSize = 32;

bool IsWithin(TPoint a, TPoint b, int distance)
{
    return std::abs(a.x - b.x) <= distance && std::abs(a.y - b.y) <= distance;
}

} // namespace

TRasterCanvas::TRasterCanvas(QImage& image)
    : m_image(image)
{
    assert(image.isNull() || image.format() == QImage::Format_RGB32);
}

void TRasterCanvas::BeginPrimitive(QRgb keep, QRgb flip)
{
    // Read afresh for every primitive, because the owner may have resized or replaced the image
    // since the last one. The non-const bits() also detaches shared pixel data, so copies of the
    // image are not drawn on.
    m_width = m_image.width();
    m_height = m_image.height();
    m_bits = m_width > 0 ? reinterpret_cast<QRgb*>(m_image.bits()) : nullptr;
    // Counted in pixels, not bytes, to match the QRgb pointer arithmetic.
    m_stride = static_cast<int>(m_image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)));
    m_keep = keep;
    m_flip = flip;
    m_changed = false;

    const std::size_t size = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    // Zero means never touched, since serials in use start at 1. An image of another shape but the
    // same pixel count can keep its marks, as none of them equals the next serial.
    if (m_touchedBy.size() != size) {
        m_touchedBy.assign(size, 0);
        m_serial = 0;
    }
    if (++m_serial == 0) { // wrapped: old marks could pass for the new serial
        std::fill(m_touchedBy.begin(), m_touchedBy.end(), 0);
        m_serial = 1;
    }
}

void TRasterCanvas::BeginPenPrimitive()
{
    // The masks keep the alpha byte in every mode. pmCopy and pmWhite clear the old colour and put
    // in a new one, while pmNot keeps it and inverts it: 0xFF123456 becomes 0xFFEDCBA9, and
    // drawing again restores it.
    switch (Pen.Mode) {
    case TPenMode::pmCopy:
        BeginPrimitive(AlphaBits, ToQRgb(Pen.Color) & ColourBits);
        break;
    case TPenMode::pmWhite:
        BeginPrimitive(AlphaBits, ColourBits);
        break;
    case TPenMode::pmNot:
        BeginPrimitive(AlphaBits | ColourBits, ColourBits);
        break;
    }
}

void TRasterCanvas::EndPrimitive()
{
    // Dropped before the callback runs, as the pointer is valid only while the image keeps its
    // pixel data.
    m_bits = nullptr;
    if (m_changed && OnChange)
        OnChange();
}

bool TRasterCanvas::IsTouched(int x, int y) const
{
    return m_touchedBy[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)
                       + static_cast<std::size_t>(x)]
        == m_serial;
}

void TRasterCanvas::Touch(int x, int y)
{
    // Must come before the mark is looked up: an x outside the row would index a pixel of another
    // row.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint32_t& mark = m_touchedBy[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width)
                                      + static_cast<std::size_t>(x)];
    if (mark == m_serial)
        return;
    mark = m_serial;
    QRgb& pixel = m_bits[static_cast<std::ptrdiff_t>(y) * m_stride + x];
    const QRgb changed = (pixel & m_keep) ^ m_flip;
    m_changed = m_changed || changed != pixel;
    pixel = changed;
}

void TRasterCanvas::PenPixel(int x, int y)
{
    Touch(x, y);
    if (Pen.Width >= 2) {
        Touch(x + 1, y);
        Touch(x, y + 1);
        Touch(x + 1, y + 1);
    }
}

void TRasterCanvas::PenLine(TPoint from, TPoint to, bool includeLast)
{
    // A line wholly beyond one edge cannot reach the bitmap, even widened by one pixel.
    if (std::max(from.x, to.x) < -1 || std::max(from.y, to.y) < -1
        || std::min(from.x, to.x) >= m_width || std::min(from.y, to.y) >= m_height)
        return;
    ForEachLinePixel(from, to, includeLast, [this](int x, int y) { PenPixel(x, y); });
}

void TRasterCanvas::MoveTo(int x, int y)
{
    m_penPos = {x, y};
}

void TRasterCanvas::LineTo(int x, int y)
{
    BeginPenPrimitive();
    PenLine(m_penPos, {x, y}, false);
    EndPrimitive();
    m_penPos = {x, y};
}

void TRasterCanvas::Polyline(std::span<const TPoint> points)
{
    // A single point has no segment to draw. Unlike LineTo, this leaves the pen position alone.
    if (points.size() < 2)
        return;
    // One primitive spans all segments, so with pmNot a crossing is inverted once and not turned
    // back by the second segment.
    BeginPenPrimitive();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        PenLine(points[i], points[i + 1], false);
    EndPrimitive();
}

// The reference holds only until the next call, which may erase or move cache entries. A full
// cache drops the ring added first, however recently it was used.
const std::vector<TPoint>& TRasterCanvas::RingFor(int rx, int ry)
{
    for (const TCachedRing& ring : m_rings)
        if (ring.Rx == rx && ring.Ry == ry)
            return ring.Pixels;
    if (m_rings.size() >= RingCacheSize)
        m_rings.erase(m_rings.begin());
    m_rings.push_back({rx, ry, EllipseRing(rx, ry)});
    return m_rings.back().Pixels;
}

void TRasterCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    // Halves are cut off: a box from 10 to 21 gives a radius of 5 and a centre at 15.
    const int rx = (std::max(x1, x2) - left) / 2;
    const int ry = (std::max(y1, y2) - top) / 2;
    const TPoint centre{left + rx, top + ry};
    const std::vector<TPoint>& ring = RingFor(rx, ry);
    const std::size_t n = ring.size();
    // Indices wrap around the ring, so callers may run past its end. They write first + n - 1 for
    // the pixel before first, which avoids going below zero when first is 0.
    const auto at = [&](std::size_t i) {
        const TPoint offset = ring[i % n];
        return TPoint{centre.x + offset.x, centre.y + offset.y};
    };

    BeginPenPrimitive();
    if (rx == 0 || ry == 0) { // a flat box: its ring is a line without an angular order
        for (std::size_t i = 0; i < n; ++i)
            PenPixel(at(i).x, at(i).y);
        EndPrimitive();
        return;
    }

    const TPoint start{x3, y3};
    const TPoint end{x4, y4};
    const TPoint startRay{x3 - centre.x, y3 - centre.y};
    const TPoint endRay{x4 - centre.x, y4 - centre.y};
    // Ring pixels from `first` on lie at or after the start ray; those before `pastEnd` at or
    // before the end ray.
    const std::size_t first = static_cast<std::size_t>(
        std::lower_bound(ring.begin(), ring.end(), startRay, ScreenAngleLess) - ring.begin());
    // Both searches need the ring sorted by ScreenAngleLess. upper_bound steps past pixels exactly
    // on the end ray, so they belong to the arc.
    const std::size_t pastEnd = static_cast<std::size_t>(
        std::upper_bound(ring.begin(), ring.end(), endRay, ScreenAngleLess) - ring.begin());
    std::size_t count = 0;
    // Neither ray comes before the other, so they share a direction and the whole ring is drawn.
    // In the wrapping case below, n = 16, first = 12 and pastEnd = 3 give 7 pixels: 12 to 15, then
    // 0 to 2.
    if (!ScreenAngleLess(startRay, endRay) && !ScreenAngleLess(endRay, startRay))
        count = n;
    else if (ScreenAngleLess(startRay, endRay))
        count = pastEnd - first;
    else // through 3 o'clock
        count = n - first + pastEnd;

    // The ring pixels either side of a ray are the ones nearest to a point on it.
    const bool joinStart = IsWithin(start, at(first + n - 1), JoinDistance)
        || IsWithin(start, at(first), JoinDistance);
    const bool joinEnd = IsWithin(end, at(pastEnd + n - 1), JoinDistance)
        || IsWithin(end, at(pastEnd), JoinDistance);

    for (std::size_t i = 0; i < count; ++i)
        PenPixel(at(first + i).x, at(first + i).y);
    // The joining lines include ring pixels already painted above. The touch marks keep pmNot from
    // inverting those back.
    if (count > 0) {
        if (joinStart)
            PenLine(start, at(first), true);
        if (joinEnd)
            PenLine(at(first + count - 1), end, true);
    } else if (joinStart && joinEnd) {
        PenLine(start, end, true);
    } else if (joinStart) {
        PenPixel(start.x, start.y);
    } else if (joinEnd) {
        PenPixel(end.x, end.y);
    }
    EndPrimitive();
}

void TRasterCanvas::FillRect(int left, int top, int right, int bottom)
{
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    BeginPrimitive(AlphaBits, ToQRgb(Brush.Color) & ColourBits);
    // The right and bottom edges are exclusive: left 10 and right 20 fill columns 10 to 19.
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, m_width);
    const int y1 = std::min(bottom, m_height);
    const QRgb colour = AlphaBits | m_flip;
    // Rows are filled whole; the change is noted in a local so the row loops stay plain stores.
    bool changed = false;
    for (int y = y0; y < y1; ++y) {
        QRgb* row = m_bits + static_cast<std::ptrdiff_t>(y) * m_stride;
        changed = changed || std::any_of(row + x0, row + x1, [colour](QRgb pixel) { return pixel != colour; });
        std::fill(row + x0, row + x1, colour);
    }
    m_changed = changed;
    EndPrimitive();
}

// Fills by horizontal spans, from a stack of seeds instead of recursion. It spreads only sideways,
// up and down, never diagonally, so an outline whose pixels touch just at their corners still
// holds it.
void TRasterCanvas::FloodFill(int x, int y, TColor border)
{
    // Asks the image for its size, because m_width and m_height still describe the previous
    // primitive at this point.
    if (Brush.Style == TBrushStyle::bsClear || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const QRgb borderColour = ToQRgb(border) & ColourBits;
    BeginPrimitive(AlphaBits, ToQRgb(Brush.Color) & ColourBits);
    // Painted pixels are marked as touched, so a region already in the brush colour is still
    // visited only once.
    const auto fillable = [&](int px, int py) {
        return !IsTouched(px, py)
            && (m_bits[static_cast<std::ptrdiff_t>(py) * m_stride + px] & ColourBits) != borderColour;
    };

    m_fillSeeds.clear();
    m_fillSeeds.push_back({x, y});
    while (!m_fillSeeds.empty()) {
        const TPoint seed = m_fillSeeds.back();
        m_fillSeeds.pop_back();
        // A seed may have been painted by another span after it was pushed.
        if (!fillable(seed.x, seed.y))
            continue;
        int spanLeft = seed.x;
        while (spanLeft > 0 && fillable(spanLeft - 1, seed.y))
            --spanLeft;
        int spanRight = seed.x;
        while (spanRight + 1 < m_width && fillable(spanRight + 1, seed.y))
            ++spanRight;
        for (int px = spanLeft; px <= spanRight; ++px)
            Touch(px, seed.y);
        // One seed for each run of fillable pixels above and below the span.
        for (const int row : {seed.y - 1, seed.y + 1}) {
            if (row < 0 || row >= m_height)
                continue;
            // With a span from 2 to 8 and a border pixel at column 5 of this row, seeds go in at 2
            // and 6. Each later widens to its whole run, even beyond this span.
            bool inRun = false;
            for (int px = spanLeft; px <= spanRight; ++px) {
                const bool open = fillable(px, row);
                if (open && !inRun)
                    m_fillSeeds.push_back({px, row});
                inRun = open;
            }
        }
    }
    EndPrimitive();
}

int TRasterCanvas::Width() const
{
    return m_image.width();
}

int TRasterCanvas::Height() const
{
    return m_image.height();
}

TColor TRasterCanvas::Pixel(int x, int y) const
{
    // Positions outside the bitmap read as white.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clWhite;
    return FromQRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x]);
}

} // namespace Platform
