#pragma once
// Gene shapes on the map: an arrow or a box along the backbone, filled with the style's colour.

#include "Document/Document.h"
#include "Map/Geometry.h"
#include "Platform/Canvas.h"

#include <cstdint>

namespace Map {

// The circular outline's corner points of a gene, and its half width across the backbone.
struct TGeneShape {
    int HalfWidth = 0;
    TPoint EndPoint;   // the arrow's tip
    TPoint HeadOuter;  // the head's corners at its base
    TPoint HeadInner;
    TPoint BaseOuter;  // the body's corners where the head begins
    TPoint BaseInner;
    TPoint StartOuter; // the tail's corners
    TPoint StartInner;
    bool operator==(const TGeneShape&) const = default;
};

TGeneShape CircularGeneShape(const TMapScale& scale, const Document::TGene& gene);

// How far the drawn gene reaches from the backbone line, in pixels: outward (away from the circle's
// centre, or up from a linear bar, where a box's small direction arrow lies) and inward.
struct TGeneReach {
    int Outward = 0;
    int Inward = 0;
};
TGeneReach GeneReach(const TMapScale& scale, const Document::TGene& gene);

// Draws the gene on a map of the scale's kind: an arrow for styles 0..2, a box for the others.
void DrawGene(Platform::TCanvas& canvas, const TMapScale& scale, const Document::TGene& gene);

} // namespace Map
