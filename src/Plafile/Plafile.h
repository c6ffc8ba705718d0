#pragma once
// Moving a whole document between a map file and the dialogs and labels where it lives.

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

// Writes the document; the old file stays as it was unless the new one was written completely.
void WritePlaFile(const QString& fileName);
// Adds the file's document to the program. The whole file is read and checked first: a damaged
// file adds nothing.
void ReadPlaFile(const QString& fileName);

} // namespace Plafile
