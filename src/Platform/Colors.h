#pragma once
// The program's colour values are 32-bit numbers laid out as $00BBGGRR: pure red is $000000FF.
// These helpers turn them into Qt's colours and a user's colours (Rgb.h), and back.

#include "Platform/Rgb.h"

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace Platform {

using TColor = std::uint32_t;

constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clGray = 0x00808080;
// Marker colour of the gene fill; nothing else on the map is drawn in it.
constexpr TColor clRed = 0x000000FF;

constexpr QRgb ToQRgb(TColor c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

constexpr TColor FromQRgb(QRgb rgb)
{
    return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8)
        | (static_cast<TColor>(qBlue(rgb)) << 16);
}

inline QColor ToQColor(TColor c) { return QColor(ToQRgb(c)); }

constexpr TColor FromRgb(TRgb c)
{
    return static_cast<TColor>(c.Red) | (static_cast<TColor>(c.Green) << 8) | (static_cast<TColor>(c.Blue) << 16);
}

constexpr TRgb ToRgb(TColor c)
{
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

} // namespace Platform
