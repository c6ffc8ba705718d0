#include "Map/GeneColours.h"

#include "Map/GeneStyles.h"

namespace Map {

Platform::TRgb OffMarker(Platform::TRgb colour)
{
    if (colour != MarkerRgb)
        return colour;
    return {static_cast<std::uint8_t>(colour.Red - 1), colour.Green, colour.Blue};
}

Platform::TColor GeneFillColour(const Document::TGene& gene)
{
    return gene.FillColour ? Platform::FromRgb(OffMarker(*gene.FillColour)) : FillColour(gene.Style);
}

Platform::TColor GeneOutlineColour(const Document::TGene& gene)
{
    if (gene.OutlineColour)
        return Platform::FromRgb(OffMarker(*gene.OutlineColour));
    // The grey styles are outlined in their fill colour, and so in an own fill colour.
    return FillColour(gene.Style) == Platform::clGray ? GeneFillColour(gene) : OutlineColour(gene.Style);
}

} // namespace Map
