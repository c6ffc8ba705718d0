#pragma once
// A map file's record and the document it stands for, both ways. The file keeps the plasmid
// length as a number and the document keeps it as typed. The file keeps a gene label's corner in
// the old main window's client area, whose picture began 37 pixels down, and the document in the
// picture, as every other label's; this is the one place where the two meet. Everything else is
// the same data.

#include "Document/Document.h"
#include "Document/PlaCodec.h"

namespace Document {

TDocumentData FromRecord(const TPlaDocument& record);
TPlaDocument ToRecord(const TDocumentData& document);

} // namespace Document
