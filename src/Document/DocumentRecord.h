#pragma once
// A map file's record and the document it stands for, both ways. The file keeps the plasmid
// length as a number and the document keeps it as typed; everything else is the same data.

#include "Document/Document.h"
#include "Document/PlaCodec.h"

namespace Document {

TDocumentData FromRecord(const TPlaDocument& record);
TPlaDocument ToRecord(const TDocumentData& document);

} // namespace Document
