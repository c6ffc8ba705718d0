#pragma once
// Gene shapes on the map: an arrow or a box along the backbone, filled with the gene's colour.
// Where a shape's corners lie is given along the backbone (positions) and across it (offsets, as
// TMapScale::At takes them); the raster picture cuts them to pixels, the vector figure keeps them
// exact.

#include "Document/Document.h"
#include "Map/GenePieces.h"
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

// The corners of a gene on the scale's kind of map.
struct TGeneCorners {
    int HalfWidth = 0;     // of the body
    int HeadHalfWidth = 0; // of an arrow's head at its base
    int HeadBase = 0;      // the position of the head's base
    // An arrow no longer than its head is its head alone, closed along its base, with its tail
    // line across the backbone at its start.
    bool HeadOnly = false;
};

TGeneCorners GeneCorners(const TMapScale& scale, const Document::TGene& gene);
// The corners of one piece of a gene: its gene's, but the head of a Head piece ends at the bar's
// end where the piece is no longer than a head, and is then the piece alone.
TGeneCorners PieceCorners(const TMapScale& scale, const TGenePiece& piece);

// The thin arrow beside a box with a direction arrow, over the middle half of the gene, pointing to
// its end: a shaft along the backbone from ShaftFrom to ShaftTo at Offset (on a circular map only
// while ShaftFrom < ShaftTo), and a hollow head from the Base position to the Tip whose barbs lie
// Spread further out and in.
struct TDirectionArrow {
    int ShaftFrom = 0;
    int ShaftTo = 0;
    int Tip = 0;
    int Base = 0;
    int Offset = 0;
    int Spread = 0;
};

TDirectionArrow DirectionArrow(const TMapScale& scale, const Document::TGene& gene);

// How far the drawn gene reaches from the backbone line, in pixels: outward (away from the circle's
// centre, or up from a linear bar, where a box's small direction arrow lies) and inward.
struct TGeneReach {
    int Outward = 0;
    int Inward = 0;
};
TGeneReach GeneReach(const TMapScale& scale, const Document::TGene& gene);

// Draws the gene on a map of the scale's kind: an arrow for styles 0..2, a box for the others; a
// gene through position 0 as its pieces (see GenePieces.h).
void DrawGene(Platform::TCanvas& canvas, const TMapScale& scale, const Document::TGene& gene);

} // namespace Map
