#pragma once
// Data > Arrange labels: every label that is not pinned placed so that no two overlap, none lies on
// the centre label, the backbone or a gene, and none leaves the picture; each as near to its
// feature as the room allows, the labels in the order of their features and their leader lines
// uncrossed. Pinned labels are obstacles and stay where they are.
//
// The labels form lanes: on a circular map the site labels and the MCS box go around the outside
// of the ring, the gene labels around its inside; on a linear map the site labels go below the
// bar, the MCS box and the gene labels above it. A lane keeps the order of its features around the
// circle, or from left to right. On a circular map each half of a lane is a column, top to bottom,
// whose labels keep as close to the ring as it lets them; on a linear map a lane is a row, rising
// into more rows where its labels need more room than the picture is wide.

#include "Document/Document.h"
#include "Map/LabelRef.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <vector>

namespace Map {

// Arranges the labels on the kind of map the document shows (a gene label moves only on that
// kind), the centre label centred on the window's outer size as the map draws it. Site labels that
// Arrange places keep their places in the file from now on. A label that finds no room goes to its
// default place; gives those labels. The same document always gives the same places.
std::vector<TLabelRef> ArrangeLabels(Document::TDocumentData& document, const QFont& font, QSize windowOuterSize);

// What to tell the user afterwards: nothing when every label found room, else how many did not.
QString LabelsLeftOutMessage(int notPlaced);

} // namespace Map
