#pragma once
// How failing checks print Qt's values and the platform's own.

#include "Platform/Canvas.h"

#include <QSize>
#include <QString>
#include <ostream>

// Texts as text, not as arrays of 16-bit units.
void PrintTo(const QString& text, std::ostream* os);
// Sizes as width x height.
void PrintTo(const QSize& size, std::ostream* os);

namespace Platform {
void PrintTo(const TPoint& point, std::ostream* os);
} // namespace Platform
