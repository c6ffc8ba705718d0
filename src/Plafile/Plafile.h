#pragma once
// Moving a whole document between a map file and the document being edited.

#include "Document/Document.h"
#include "Document/MapFile.h"

#include <QString>

namespace Plafile {

// The document being edited.
const Document::TDocumentData& CurrentDocument();
// Writes the document. The new file takes the old one's place only once it is written completely
// and on the disk: a failed save leaves the old file as it was. Raises Document::EInOutError.
void WritePlaFile(const QString& fileName);
// A document that was read becomes the document being edited, its site labels at their default
// places, and the document commands are enabled.
void AddDocument(const Document::TPlaDocument& doc, std::optional<QByteArray> sequence = std::nullopt);
// Document::ReadDocument, then AddDocument: a damaged file adds nothing and raises the problem.
void ReadPlaFile(const QString& fileName);

} // namespace Plafile
