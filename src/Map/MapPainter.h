#pragma once
// A whole map drawn from a document, with no window: the picture of the backbone, the genes and the
// line figures, and every label over it where the document keeps it. The program's Copy, print and
// the command-line renderer give this picture; the labels on the screen are drawn by the same code.

#include "Document/Document.h"
#include "Map/Geometry.h"
#include "Map/PlacedLabels.h"
#include "Platform/Canvas.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace Map {

// The map font the program starts with.
QFont DefaultMapFont();

// The picture alone on a blank canvas: the backbone, every gene from the last to the first (so the
// first lies on top), then the figure of every site and of the MCS, from the centres of the labels
// as they were placed (PlaceLabels).
void PaintPicture(Platform::TCanvas& canvas, const Document::TDocumentData& document, const TPlacedLabels& labels);

// The main window's outer size without a frame: 562 x 520 below a menu bar of 23 pixels, within a
// border of 2. A map painted with no window at all centres its centre label on it.
inline constexpr QSize UnframedWindowSize(566, 543);

// The 562 x 450 map with its labels: the centre label, centred on the main window's outer size, then
// the site labels, the MCS box and the gene labels, each later one over the earlier ones. A
// document without a valid length gives a blank picture.
QImage PaintMap(const Document::TDocumentData& document, const QFont& font, QSize windowOuterSize);

} // namespace Map
