#include "Platform/SafeFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

qint64 TSaveSteps::Write(QSaveFile& file, const QByteArray& bytes) { return file.write(bytes); }

bool TSaveSteps::Flush(QSaveFile& file) { return file.flush() && file.bytesToWrite() == 0; }

bool TSaveSteps::Sync(QSaveFile& file)
{
    // A file system that cannot sync (EINVAL) has nothing more to bring to the disk.
    return ::fsync(file.handle()) == 0 || errno == EINVAL;
}

bool TSaveSteps::Commit(QSaveFile& file) { return file.commit(); }

namespace {

TSaveSteps RealSteps;
TSaveSteps* CurrentSteps = &RealSteps;

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString OpenError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("File not found");
    case ENAMETOOLONG:
        return QStringLiteral("File name too long");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    default:
        return SystemError(error);
    }
}

} // namespace

TSaveSteps* SetSaveSteps(TSaveSteps* steps)
{
    TSaveSteps* previous = CurrentSteps == &RealSteps ? nullptr : CurrentSteps;
    CurrentSteps = steps ? steps : &RealSteps;
    return previous;
}

QString SaveFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    // The reason of the first failed step; the QSaveFile removes its new file when it goes out of
    // scope uncommitted, and a failed commit removes it itself.
    auto reason = [&file](const QString& fallback) {
        const QString error = file.error() == QFileDevice::NoError ? fallback : file.errorString();
        file.cancelWriting();
        return error;
    };
    // Unbuffered, so that a write the disk cannot take fails at once with its own error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reason(QStringLiteral("File access denied"));
    if (CurrentSteps->Write(file, bytes) != bytes.size())
        return reason(QStringLiteral("Disk full"));
    if (!CurrentSteps->Flush(file))
        return reason(QStringLiteral("Disk full"));
    if (!CurrentSteps->Sync(file)) {
        const QString error = SystemError(errno);
        file.cancelWriting();
        return error;
    }
    if (!CurrentSteps->Commit(file))
        return reason(QStringLiteral("The new file could not take the old one's place"));
    return {};
}

TReadResult ReadRegularFile(const QString& fileName, qint64 maxBytes)
{
    // Opened without blocking, so that a pipe with no writer cannot hang the open; what it is
    // is asked of the open file itself, so it cannot change between the check and the read.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {{}, OpenError(errno)};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return {{}, SystemError(error)};
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        return {{}, QStringLiteral("File access denied")};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return {{}, QStringLiteral("Not a regular file")};
    }

    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, file.errorString()};
    }
    // Read in pieces up to one byte past the limit: a file that is too large shows itself, whatever
    // size it claims to have, and memory follows what is really there.
    constexpr qint64 PieceSize = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(status.st_size, maxBytes) + 1));
    while (bytes.size() <= maxBytes) {
        const QByteArray piece = file.read(std::min(PieceSize, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return {{}, file.errorString()};
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > maxBytes)
        return {{}, {}, true};
    return {std::move(bytes), {}};
}

} // namespace Platform
