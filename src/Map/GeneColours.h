#pragma once
// The colours a gene is drawn in: the user's own, or its style's. The raster picture fills a gene
// up to an outline drawn in the marker colour, so no gene is ever filled or outlined in that
// colour: an own colour equal to the marker is taken one step off it, in every picture and file
// the map is drawn into, so that they all agree.

#include "Document/Document.h"
#include "Platform/Colors.h"

namespace Map {

// The marker colour as a user's colour.
inline constexpr Platform::TRgb MarkerRgb = Platform::ToRgb(Platform::clRed);

// The colour, or for the marker colour the one a step less red: #fe0000.
Platform::TRgb OffMarker(Platform::TRgb colour);

// The own fill colour, else the style's white, grey or black.
Platform::TColor GeneFillColour(const Document::TGene& gene);
// The own outline colour, else the style's rule: the fill colour around the grey styles, black
// around the others.
Platform::TColor GeneOutlineColour(const Document::TGene& gene);

} // namespace Map
