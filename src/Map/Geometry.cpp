#include "Map/Geometry.h"

#include "Document/Document.h"

#include "Platform/Numbers.h"

#include <cmath>
#include <numbers>

namespace Map {

namespace {

// Without a valid length there is no plasmid to map onto: every position then lies where position
// 0 does, rather than dividing by zero.
double Fraction(int length, int position) { return length > 0 ? static_cast<double>(position) / length : 0.0; }

} // namespace

QPointF ExactCircPoint(int length, int position, int offset)
{
    const double angle = Fraction(length, position) * 2.0 * std::numbers::pi - std::numbers::pi / 2;
    const double radius = BaseRadius + offset;
    return {std::cos(angle) * radius + CentreX, std::sin(angle) * radius + CentreY};
}

TPoint CircPointFor(int length, int position, int offset)
{
    const QPointF exact = ExactCircPoint(length, position, offset);
    // Points are 16-bit pairs; truncation of values far outside that range keeps the low bits.
    return {Platform::Wrap16(static_cast<std::int64_t>(exact.x())), Platform::Wrap16(static_cast<std::int64_t>(exact.y()))};
}

QPointF ExactLinPoint(int length, int position, int offset)
{
    return {Fraction(length, position) * LinearWidth + LinearLeft, static_cast<double>(LinearBaseY + offset)};
}

TPoint LinPointFor(int length, int position, int offset)
{
    // Rounded before the left margin is added, so that a position on a half pixel goes to the even one.
    return {Platform::Wrap16(Platform::RoundHalfEven(Fraction(length, position) * LinearWidth) + LinearLeft),
            Platform::Wrap16(LinearBaseY + offset)};
}

TMapScale ScaleOf(const Document::TDocumentData& document)
{
    return {document.Plasmid.Length(), document.Plasmid.Linear};
}

} // namespace Map
