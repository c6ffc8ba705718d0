#pragma once
// A map file's record and the document it stands for, both ways. The file keeps the plasmid
// length as a number and the document keeps it as typed; everything else is the same data.

#include "Document/Document.h"
#include "Plafile/PlaCodec.h"

namespace Plafile {

Document::TDocumentData ToDocument(const TPlaDocument& record);
TPlaDocument ToRecord(const Document::TDocumentData& document);

} // namespace Plafile
