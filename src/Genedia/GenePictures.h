#pragma once
// The small pictures of the genes dialog's two lists, drawn with the map's own canvas rules.

#include "Platform/Rgb.h"

#include <QImage>
#include <optional>

namespace Genedia {

// Style i: a 20 x 12 arrow (0..2) or box (3..8) in the style's fill colour, outlined in that
// colour (black for white styles); boxes 3..5 carry a black arrow above them. With own colours the
// shape is filled and outlined as a gene of the style with those colours is on the map.
QImage StylePicture(int style, const std::optional<Platform::TRgb>& fill = std::nullopt,
                    const std::optional<Platform::TRgb>& outline = std::nullopt);

// Thickness i: a 20 x 20 picture with a black rectangle outline 3 * (i + 3) pixels high; thickness
// 0 is a line at y = 5.
QImage ThicknessPicture(int thickness);

} // namespace Genedia
