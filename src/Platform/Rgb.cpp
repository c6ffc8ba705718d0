/*
 * Packs a colour into one 24-bit number, red highest, to write it as "#rrggbb", and unpacks the
 * same layout when reading such text back.
 */
#include "Platform/Rgb.h"

#include "Platform/Numbers.h"

namespace Platform {

namespace {

constexpr int HexDigits = 6;

} // namespace

QString HexName(TRgb colour)
{
    const unsigned value = (unsigned{colour.Red} << 16) | (unsigned{colour.Green} << 8) | unsigned{colour.Blue};
    return u'#' + QStringLiteral("%1").arg(value, HexDigits, 16, QLatin1Char('0'));
}

std::optional<TRgb> ReadHexName(QStringView text)
{
    const QStringView name = text.trimmed();
    if (name.size() != HexDigits + 1 || name.front() != u'#')
        return std::nullopt;
    unsigned value = 0;
    for (const QChar c : name.sliced(1)) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Six digits fill 24 bits, so value cannot overflow; each cast keeps the low byte: 0xFF8000
    // gives 0xFF, 0x80 and 0x00.
    return TRgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
}

} // namespace Platform
