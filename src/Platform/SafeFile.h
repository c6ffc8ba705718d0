#pragma once
// Reading and writing whole files so that a user's file is never lost or half-read.
//
// A save writes a new file beside the old one, flushes Qt's write buffer, syncs the data to the
// disk and only then renames the new file over the old one. Every step is checked: Qt buffers
// small writes, so a full disk shows up at the flush, not at the write. On any failure the new
// file is removed and the old one stays byte for byte.
//
// A read takes regular files only (a pipe or a device would block or never end) and never more
// bytes than the caller's limit, whatever size the file system reports.

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace Platform {

// The checked steps of a save. Tests replace one of them to make it fail where a real disk would.
class TSaveSteps {
public:
    virtual ~TSaveSteps() = default;
    // The number of bytes accepted, or -1.
    virtual qint64 Write(QSaveFile& file, const QByteArray& bytes);
    // Empties Qt's write buffer into the file.
    virtual bool Flush(QSaveFile& file);
    // Brings the file's data to the disk.
    virtual bool Sync(QSaveFile& file);
    // Closes the new file and renames it over the old one.
    virtual bool Commit(QSaveFile& file);
};

// Replaces the steps for every following save; returns the previous ones. nullptr restores the
// real steps. The caller keeps ownership.
TSaveSteps* SetSaveSteps(TSaveSteps* steps);

// Writes the bytes as the whole new content of the file. Returns an empty string on success, or
// what went wrong ("Disk full", the system's error text).
QString SaveFileAtomically(const QString& fileName, const QByteArray& bytes);

struct TReadResult {
    QByteArray Bytes;
    // Empty when the file was read whole.
    QString Error;
    // The file holds more than the limit; Bytes is empty then.
    bool TooLarge = false;
};

// Reads a whole regular file of at most maxBytes bytes. Errors: "File not found", "File name too
// long", "File access denied" (also for a folder), "Not a regular file", or the system's text.
TReadResult ReadRegularFile(const QString& fileName, qint64 maxBytes);

} // namespace Platform
