#pragma once
// The pixels of a straight line on the bitmap, one per step along the longer axis.

#include "Platform/Canvas.h"

#include <cstdlib>

namespace Platform {

// Calls plot(x, y) for every pixel of the line from `from` to `to`, in order, the last pixel only
// when includeLast is set. Each step advances the longer axis by one; the other coordinate is the
// exact one rounded to the nearest pixel. A tie goes to the smaller screen coordinate whichever
// end the line starts from, so a line and its reverse cover the same pixels.
template <class Plot>
void ForEachLinePixel(TPoint from, TPoint to, bool includeLast, Plot&& plot)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    if (dx == 0 && dy == 0) {
        if (includeLast)
            plot(from.x, from.y);
        return;
    }
    const long long sx = to.x < from.x ? -1 : 1;
    const long long sy = to.y < from.y ? -1 : 1;
    const bool xMajor = dx >= dy;
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const bool tieTowardsNext = (xMajor ? sy : sx) < 0;
    const long long pixels = includeLast ? major + 1 : major;

    long long whole = 0; // minor offset so far = whole + remainder / major
    long long remainder = 0;
    for (long long i = 0; i < pixels; ++i) {
        const bool roundUp = 2 * remainder > major || (2 * remainder == major && tieTowardsNext);
        const long long minorOffset = whole + (roundUp ? 1 : 0);
        const long long majorOffset = i;
        const long long x = from.x + sx * (xMajor ? majorOffset : minorOffset);
        const long long y = from.y + sy * (xMajor ? minorOffset : majorOffset);
        plot(static_cast<int>(x), static_cast<int>(y));
        remainder += minor;
        if (remainder >= major) {
            remainder -= major;
            ++whole;
        }
    }
}

} // namespace Platform
