#pragma once
// Moving a whole document between a map file and the dialogs and labels where it lives.

#include "Document/Document.h"
#include "Document/MapFile.h"

#include <QString>

namespace Plafile {

// The document as the dialogs and labels hold it: what a save writes.
Document::TPlaDocument CollectDocument();
// Writes the document. The new file takes the old one's place only once it is written completely
// and on the disk: a failed save leaves the old file as it was. Raises Document::EInOutError.
void WritePlaFile(const QString& fileName);
// Adds a document that was read to the program, then puts the site labels at their default places
// and enables the document commands.
void AddDocument(const Document::TPlaDocument& doc);
// The document as the dialogs and labels hold it now.
Document::TDocumentData CurrentDocument();
// Document::ReadDocument, then AddDocument: a damaged file adds nothing and raises the problem.
void ReadPlaFile(const QString& fileName);

} // namespace Plafile
