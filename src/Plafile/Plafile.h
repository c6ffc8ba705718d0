#pragma once
// Moving a whole document between a map file and the dialogs and labels where it lives.

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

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

// Writes the document. The new file takes the old one's place only once it is written completely:
// a failed save leaves the old file as it was.
void WritePlaFile(const QString& fileName);
// Adds the file's document to the program, then puts the site labels at their default places and
// enables the document commands. The whole file is read and checked first: a damaged file adds
// nothing and raises the problem.
void ReadPlaFile(const QString& fileName);

// How the writer hands the bytes to the file; tests make it fail part way.
using TByteWriter = std::function<qint64(QIODevice& device, const QByteArray& bytes)>;
TByteWriter SetByteWriter(TByteWriter writer);

} // namespace Plafile
