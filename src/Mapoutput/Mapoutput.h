#pragma once
// The map on paper: one page with the map picture and the plasmid's notes.

#include "Document/Document.h"

#include <QImage>

class QPrinter;

namespace Mapoutput {

// One page: the map at three quarters of the page, then author, date and notes. A printer that
// cannot print, or a failure on the way, is reported.
void PrintMap(QPrinter& printer, const Document::TDocumentData& document, const QImage& picture);

} // namespace Mapoutput
