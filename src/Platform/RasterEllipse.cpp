#include "Platform/RasterEllipse.h"

#include <cstdlib>

namespace Platform {

namespace {

bool AreNeighbours(TPoint a, TPoint b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

// The quarter from (0, ry) to (rx, 0) with y growing upward; every step moves one pixel right,
// down or both. The tests are on 4 * F with F(x, y) = ry^2 x^2 + rx^2 y^2 - rx^2 ry^2 at the
// midpoints between candidate pixels, so they stay in integers.
std::vector<TPoint> QuarterPath(int rx, int ry)
{
    const long long a2 = static_cast<long long>(rx) * rx;
    const long long b2 = static_cast<long long>(ry) * ry;
    const auto outsideBelow = [&](long long x, long long y) { // F(x, y - 1/2) > 0
        return 4 * b2 * x * x + a2 * (2 * y - 1) * (2 * y - 1) - 4 * a2 * b2 > 0;
    };
    const auto insideRight = [&](long long x, long long y) { // F(x + 1/2, y) < 0
        return b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * y * y - 4 * a2 * b2 < 0;
    };

    std::vector<TPoint> path;
    int x = 0;
    int y = ry;
    path.push_back({x, y});
    // Where the curve is flatter than 45 degrees, step along x and choose y ...
    while (x < rx && b2 * x < a2 * y) {
        ++x;
        if (outsideBelow(x, y))
            --y;
        path.push_back({x, y});
    }
    // ... and where it is steeper, step along y and choose x.
    while (y > 0) {
        --y;
        if (x < rx && insideRight(x, y))
            ++x;
        path.push_back({x, y});
    }
    while (x < rx) { // only very small ellipses get here short of the end
        ++x;
        path.push_back({x, y});
    }
    return path;
}

// Drops every pixel whose two path neighbours touch each other: it only makes the outline
// thicker, and a thin ring is what lets a flood fill stop at it.
std::vector<TPoint> WithoutCorners(const std::vector<TPoint>& path)
{
    std::vector<TPoint> thin;
    thin.reserve(path.size());
    for (const TPoint p : path) {
        if (thin.size() >= 2 && AreNeighbours(thin[thin.size() - 2], p))
            thin.back() = p;
        else
            thin.push_back(p);
    }
    return thin;
}

} // namespace

std::vector<TPoint> EllipseRing(int rx, int ry)
{
    const std::vector<TPoint> quarter = WithoutCorners(QuarterPath(rx, ry));
    const int n = static_cast<int>(quarter.size());
    if (n == 1)
        return quarter;

    // The quarter mirrored into the four quadrants, each taken from its first pixel up to but
    // not including the next quadrant's first one. Screen y is the quarter's y negated above the
    // centre.
    std::vector<TPoint> ring;
    ring.reserve(4 * static_cast<std::size_t>(n - 1));
    for (int k = n - 1; k > 0; --k) // 3 o'clock up to 12 o'clock
        ring.push_back({quarter[k].x, -quarter[k].y});
    for (int k = 0; k < n - 1; ++k) // 12 o'clock to 9 o'clock
        ring.push_back({-quarter[k].x, -quarter[k].y});
    for (int k = n - 1; k > 0; --k) // 9 o'clock down to 6 o'clock
        ring.push_back({-quarter[k].x, quarter[k].y});
    for (int k = 0; k < n - 1; ++k) // 6 o'clock back to 3 o'clock
        ring.push_back({quarter[k].x, quarter[k].y});
    return ring;
}

bool ScreenAngleLess(TPoint a, TPoint b)
{
    // Upper half on the screen (including 3 o'clock itself) comes first, then the lower half;
    // within one half the cross product orders the directions.
    if (a == TPoint{})
        a = {1, 0};
    if (b == TPoint{})
        b = {1, 0};
    const auto lowerHalf = [](TPoint p) { return p.y > 0 || (p.y == 0 && p.x < 0); };
    const bool aLower = lowerHalf(a);
    const bool bLower = lowerHalf(b);
    if (aLower != bLower)
        return bLower;
    const long long cross = static_cast<long long>(a.x) * b.y - static_cast<long long>(a.y) * b.x;
    return cross < 0;
}

} // namespace Platform
