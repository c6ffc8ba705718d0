#include "Plafile/Plafile.h"

#include "Document/DocumentRecord.h"
#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"

namespace Plafile {

const Document::TDocumentData& CurrentDocument() { return PlasmidForm->Document.Data(); }

void WritePlaFile(const QString& fileName) { Document::WriteDocument(fileName, Document::ToRecord(CurrentDocument())); }

void AddDocument(const Document::TPlaDocument& doc, std::optional<QByteArray> sequence)
{
    PlasmidForm->Document.Reset(Document::FromRecord(doc), std::move(sequence));
}

void ReadPlaFile(const QString& fileName) { AddDocument(Document::ReadDocument(fileName)); }

} // namespace Plafile
