#include "Map/Geometry.h"

#include "Platform/Numbers.h"

#include <cmath>
#include <numbers>

namespace Map {

namespace {

// Without a valid length there is no plasmid to map onto: every position then lies where position
// 0 does, rather than dividing by zero.
double Fraction(int length, int position) { return length > 0 ? static_cast<double>(position) / length : 0.0; }

} // namespace

TPoint CircPointFor(int length, int position, int offset)
{
    const double angle = Fraction(length, position) * 2.0 * std::numbers::pi - std::numbers::pi / 2;
    const double radius = BaseRadius + offset;
    // Points are 16-bit pairs; truncation of values far outside that range keeps the low bits.
    const auto x = static_cast<std::int64_t>(std::cos(angle) * radius + CentreX);
    const auto y = static_cast<std::int64_t>(std::sin(angle) * radius + CentreY);
    return {Platform::Wrap16(x), Platform::Wrap16(y)};
}

TPoint LinPointFor(int length, int position, int offset)
{
    return {Platform::Wrap16(Platform::RoundHalfEven(Fraction(length, position) * LinearWidth) + LinearLeft),
            Platform::Wrap16(LinearBaseY + offset)};
}

} // namespace Map
