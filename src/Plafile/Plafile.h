#pragma once
// Moving a whole document between a map file and the dialogs and labels where it lives.

#include "Plafile/PlaCodec.h"

#include <QString>
#include <stdexcept>

namespace Plafile {

// A map file that could not be read or written; the message says what failed.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// The document as the dialogs and labels hold it: what a save writes.
TPlaDocument CollectDocument();
// Writes the document. The new file takes the old one's place only once it is written completely
// and on the disk: a failed save leaves the old file as it was.
void WritePlaFile(const QString& fileName);
// Reads and checks a whole map file without touching the document; raises the problem of a file
// that is missing, not a regular file, too large or damaged. Needs Qt Core only.
TPlaDocument ReadDocument(const QString& fileName);
// Adds a document that was read to the program, then puts the site labels at their default places
// and enables the document commands.
void AddDocument(const TPlaDocument& doc);
// ReadDocument, then AddDocument: a damaged file adds nothing and raises the problem.
void ReadPlaFile(const QString& fileName);

} // namespace Plafile
