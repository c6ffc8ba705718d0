#pragma once
// Fonts as the program gives them: by character height in pixels, measured in points as on a
// 96-dpi screen.

#include <QFont>
#include <QString>

namespace Platform {

// A font given by its character height in pixels, as the forms are designed.
QFont MakeFont(const QString& family, int pixelHeight, bool bold);
// The point size of a font on a 96-dpi screen: 12 pixels give 9 points.
int PointSizeOf(const QFont& font);

} // namespace Platform
