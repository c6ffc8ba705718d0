#pragma once
// Labels the user put in place by hand. A dragged label is pinned where it was dropped: Arrange
// labels goes around it and never moves it, and a pinned site label keeps its place when the map is
// opened again. A gene label has a place on each kind of map, and a pin for each.

#include "Document/Document.h"
#include "Map/Geometry.h"
#include "Map/LabelRef.h"

namespace Map {

// Moves the label to the place it was dropped on and pins it there; for a gene label, its place on
// the kind of map the document shows. The place is the label's top-left corner in the picture.
void PinLabel(Document::TDocumentData& document, TLabelRef label, TPoint pictureCorner);

// Whether the label is pinned; for a gene label, on the kind of map the document shows.
bool IsPinned(const Document::TDocumentData& document, TLabelRef label);

// Takes every pin away, a gene label's on both kinds of map. Labels stay where they are: a site
// label that was pinned keeps its place as one placed by Arrange does, so that the next Arrange may
// move it. Gives how many pins were taken away.
int UnpinAllLabels(Document::TDocumentData& document);

} // namespace Map
