#pragma once
// Reading and writing whole files so that a user's file is never lost or half-read.
//
// A save writes into a new file in the folder of the old one, checks every write, gives the new
// file the old one's mode, owner and group, brings it to the disk and only then renames it over the
// old one. On any failure the new file is removed and the old one stays byte for byte. The name is
// followed through its symbolic links to the file they name, so that a link stays a link; that file
// must be a regular file or not exist yet: a device, a FIFO or a folder is refused before anything
// is written. The new file's name is short, so that it fits beside a name as long as the system
// allows.
//
// A read takes regular files only (a pipe or a device would block or never end) and never more
// bytes than the caller's limit, whatever size the file system reports.

#include <QByteArray>
#include <QString>

namespace Platform {

// The system calls of a save that a disk can make fail. Tests replace one of them to make it fail
// where a real disk would. Each does what its system call does, errno included.
class TSaveSteps {
public:
    virtual ~TSaveSteps() = default;
    // Writes some of the bytes, as write(2): the number written, or -1.
    virtual qint64 Write(int fd, const char* bytes, qint64 count);
    // Brings the file's data to the disk; false on failure.
    virtual bool Sync(int fd);
    // Puts the new file in the old one's place; false on failure.
    virtual bool Rename(const QByteArray& from, const QByteArray& to);
};

// Replaces the steps for every following save; returns the previous ones. nullptr restores the
// real steps. The caller keeps ownership.
TSaveSteps* SetSaveSteps(TSaveSteps* steps);

// Writes the bytes as the whole new content of the file. Returns an empty string on success, or
// what went wrong: "Not a regular file", "File access denied" (also for a folder), "File not found",
// "File name too long", "Existing file NAME is not writable", "Disk full", or the system's text
// ("Input/output error").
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
