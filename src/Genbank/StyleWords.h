#pragma once
// The words of the /orbimap_style qualifier: "style=1 thickness=2", "location=0 show-location",
// "start=452 end=396 show-start-end", "outline=#d62728". Which words a feature may carry, and the
// ranges of their numbers, are the import's to check.

#include "Platform/Rgb.h"

#include <QString>

#include <optional>

namespace Genbank {

struct TStyleWords {
    std::optional<int> Style;
    std::optional<int> Thickness;
    std::optional<int> Start;
    std::optional<int> End;
    std::optional<int> Location;
    bool ShowLocation = false;
    bool ShowStartEnd = false;
    // A gene's own outline colour.
    std::optional<Platform::TRgb> Outline;
    bool operator==(const TStyleWords&) const = default;
};

// The words in the order above, separated by one blank.
QString StyleText(const TStyleWords& words);
// Nothing when a word is unknown, repeated, or has no whole number or "#rrggbb" colour.
std::optional<TStyleWords> ReadStyleText(const QString& text);

} // namespace Genbank
