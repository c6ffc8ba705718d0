#include "Platform/Fonts.h"

#include "Platform/Numbers.h"

namespace Platform {

QFont MakeFont(const QString& family, int pixelHeight, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

int PointSizeOf(const QFont& font)
{
    if (font.pixelSize() > 0)
        return RoundHalfEven(font.pixelSize() * 72.0 / 96.0);
    return RoundHalfEven(font.pointSizeF());
}

} // namespace Platform
