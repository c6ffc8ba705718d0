#pragma once
// A colour the user gave a feature: red, green and blue from 0 to 255. Documents and files keep
// it in this plain form; the drawing turns it into the program's colour values (Colors.h).

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace Platform {

struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend constexpr bool operator==(TRgb, TRgb) = default;
};

// "#rrggbb", in lower case.
QString HexName(TRgb colour);
// "#rrggbb" in either case, blanks around it allowed; nothing for any other text.
std::optional<TRgb> ReadHexName(QStringView text);

} // namespace Platform
