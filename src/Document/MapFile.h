#pragma once
// Whole map files on the disk: read and checked into a record before anything of them is used, and
// written so that a failed save leaves the old file as it was.

#include "Document/PlaCodec.h"
#include "Platform/SafeFile.h"

#include <QString>
#include <stdexcept>

namespace Document {

// A map file that could not be read or written; the message says what failed.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// The bytes of a whole map file; the Error of a file that is missing, not a regular file or larger
// than any map file ("Damaged map file: too large for a map").
Platform::TReadResult ReadMapFileBytes(const QString& fileName);

// A map file's bytes decoded (DecodePla) and checked: the error of a damaged file, or of one that
// asks for what a map cannot hold (a plasmid length below 1, a gene style or thickness the lists
// do not have).
TDecodeResult DecodeMapFile(const QByteArray& bytes);

// Both: reads and checks a whole map file, raising the problem.
TPlaDocument ReadDocument(const QString& fileName);

// Writes the record as the whole file. The new file takes the old one's place only once it is
// written completely and on the disk. An empty text, or why nothing was written: a record that no
// map file can hold (CapacityProblem) or the problem of the save (SafeFile.h).
QString SaveDocument(const QString& fileName, const TPlaDocument& record);

// The same, raising "Unable to save ..." with the reason.
void WriteDocument(const QString& fileName, const TPlaDocument& record);

} // namespace Document
