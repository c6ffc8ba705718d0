#pragma once
// A pixel position, shared by the document's label places and every drawing step.

namespace Platform {

struct TPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

} // namespace Platform
