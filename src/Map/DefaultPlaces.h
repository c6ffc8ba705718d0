#pragma once
// Where new labels go, before the user moves them: pure functions of the plasmid length and a
// feature's positions.

#include "Document/Document.h"
#include "Map/Geometry.h"
#include "Map/LabelRef.h"

namespace Map {

// Fifty pixels out from the site's location.
TPoint SiteDefaultPlace(const TMapScale& scale, std::int16_t location);

struct TGeneLabelPlaces {
    TPoint Circ;
    TPoint Lin;
};

// 50 pixels inside the circle and 50 above the line, at the gene's middle, and 37 pixels higher:
// the old program took the point for the label's corner in its window, whose picture began 37
// pixels down, and the labels of every map stand where it put them.
TGeneLabelPlaces DefaultGeneLabelPlaces(int length, int start, int end);
// The same for the gene; one through position 0 has its label at its middle on the circle, and on
// the linear map at the middle of its longer piece (its first when both are as long).
TGeneLabelPlaces DefaultGeneLabelPlaces(int length, const Document::TGene& gene);

// The middle of an MCS along the plasmid, through position 0 when its end lies before its start.
int McsMiddle(int length, int start, int end);
// 200 pixels left or right of the picture's middle, at the height of the MCS's middle on the
// circle, on either kind of map.
TPoint DefaultMcsBoxPlace(int length, int start, int end);

// The label's default place on the document's map of that scale (ScaleOf, which a caller that puts
// many labels works out once).
TPoint DefaultLabelPlace(const Document::TDocumentData& document, const TMapScale& scale, TLabelRef label);

// Every gene label and the MCS box of a document made elsewhere (an import) at its default place.
void PlaceNewLabels(Document::TDocumentData& document);
// Every free site label at its default place, as opening a map file leaves them; a label that is
// pinned or was placed by Arrange labels keeps its place.
void PlaceSitesAtDefaults(Document::TDocumentData& document);

} // namespace Map
