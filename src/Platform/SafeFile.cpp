#include "Platform/SafeFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

qint64 TSaveSteps::Write(int fd, const char* bytes, qint64 count)
{
    return ::write(fd, bytes, static_cast<std::size_t>(count));
}

bool TSaveSteps::Sync(int fd)
{
    // A file system that cannot sync (EINVAL) has nothing more to bring to the disk.
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool TSaveSteps::Rename(const QByteArray& from, const QByteArray& to)
{
    return ::rename(from.constData(), to.constData()) == 0;
}

namespace {

TSaveSteps RealSteps;
TSaveSteps* CurrentSteps = &RealSteps;

// As many links as the system follows in one name before it gives up.
constexpr int MostLinks = 40;
// How often a new file's name is drawn again when another file has it already.
constexpr int NameAttempts = 100;

// The program's own text for a full disk, as every message box of it has said; the system's text
// for anything else.
QString SystemError(int error)
{
    if (error == ENOSPC)
        return QStringLiteral("Disk full");
    return QString::fromLocal8Bit(std::strerror(error));
}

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

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray InFolder(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// What a symbolic link holds; empty, with errno set, when it cannot be read.
QByteArray LinkText(const QByteArray& link)
{
    QByteArray text(PATH_MAX, '\0');
    const ssize_t size = ::readlink(link.constData(), text.data(), static_cast<std::size_t>(text.size()));
    if (size < 0)
        return {};
    if (size == text.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    text.truncate(size);
    return text;
}

// Where a save writes: the name followed through its symbolic links, and what is there now.
struct TTarget {
    QByteArray Path;
    std::optional<struct stat> Existing;
    QString Error;
};

TTarget FindTarget(QByteArray path)
{
    for (int links = 0; links <= MostLinks; ++links) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0) {
            // Nothing there, also at the end of a dangling link: the save creates the file the link
            // names, as writing to the link does. A missing folder shows when the new file is made.
            if (errno == ENOENT)
                return {path, std::nullopt, {}};
            return {{}, std::nullopt, OpenError(errno)};
        }
        if (!S_ISLNK(status.st_mode))
            return {path, status, {}};
        const QByteArray link = LinkText(path);
        if (link.isEmpty())
            return {{}, std::nullopt, OpenError(errno)};
        path = link.startsWith('/') ? link : InFolder(FolderOf(path), link);
    }
    return {{}, std::nullopt, SystemError(ELOOP)};
}

// Why the save must leave what is there alone, or an empty text. A rename would put a regular file
// in the place of a device or a FIFO, so only a regular file may be replaced.
QString RefusalOf(const TTarget& target, const QString& fileName)
{
    if (!target.Existing)
        return {};
    if (S_ISDIR(target.Existing->st_mode))
        return QStringLiteral("File access denied");
    if (!S_ISREG(target.Existing->st_mode))
        return QStringLiteral("Not a regular file");
    // A file the user may not write stays as it is, though the folder would let it be replaced.
    if (::faccessat(AT_FDCWD, target.Path.constData(), W_OK, AT_EACCESS) != 0)
        return QStringLiteral("Existing file %1 is not writable").arg(fileName);
    return {};
}

// The new file while it is written, under a short name of its own beside the target; removed again
// unless it has taken the target's place.
class TNewFile {
public:
    TNewFile(const QByteArray& folder, mode_t mode)
    {
        for (int attempt = 0; attempt < NameAttempts && FFd < 0; ++attempt) {
            FPath = InFolder(folder, ".orbimap-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36));
            FFd = ::open(FPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (FFd < 0 && errno != EEXIST)
                break;
        }
        if (FFd < 0) {
            FError = OpenError(errno);
            FPath.clear();
        }
    }
    ~TNewFile()
    {
        if (FFd >= 0)
            ::close(FFd);
        if (!FPath.isEmpty())
            ::unlink(FPath.constData());
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    // Why the file could not be made, or an empty text.
    const QString& Error() const { return FError; }
    int Fd() const { return FFd; }

    // Writes all the bytes, a piece at a time as the disk takes them; the problem, or an empty text.
    QString Write(const QByteArray& bytes)
    {
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 written = CurrentSteps->Write(FFd, bytes.constData() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return SystemError(errno);
            // A disk that takes nothing and names no reason has no room.
            if (written == 0)
                return QStringLiteral("Disk full");
            done += written;
        }
        return {};
    }

    // Closing can report a write that failed late; false then, with errno set.
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

    bool TakePlaceOf(const QByteArray& target)
    {
        if (!CurrentSteps->Rename(FPath, target))
            return false;
        FPath.clear();
        return true;
    }

private:
    QByteArray FPath;
    int FFd = -1;
    QString FError;
};

// The old file's group, and its owner when the user is root. The system lets another user keep
// the group only when the user is in it; what it refuses is no failure: the new file is then the
// user's own.
void KeepOwnerAndGroup(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// The rename reaches the disk with its folder. It is done by then and nothing is left to undo, so a
// folder that cannot be synced is no failure of the save.
void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    const TTarget target = FindTarget(QFile::encodeName(fileName));
    if (!target.Error.isEmpty())
        return target.Error;
    if (const QString refusal = RefusalOf(target, fileName); !refusal.isEmpty())
        return refusal;
    const QByteArray folder = FolderOf(target.Path);
    // A new map gets the mode of any new file of the user, the umask and the folder's defaults
    // applied by the system; a file that replaces another is the user's alone until it has the old
    // one's mode.
    TNewFile file(folder, target.Existing ? S_IRUSR | S_IWUSR : 0666);
    if (!file.Error().isEmpty())
        return file.Error();
    if (const QString problem = file.Write(bytes); !problem.isEmpty())
        return problem;
    if (target.Existing) {
        KeepOwnerAndGroup(file.Fd(), *target.Existing);
        if (::fchmod(file.Fd(), target.Existing->st_mode & 0777) != 0)
            return SystemError(errno);
    }
    if (!CurrentSteps->Sync(file.Fd()) || !file.Close())
        return SystemError(errno);
    if (!file.TakePlaceOf(target.Path))
        return OpenError(errno);
    SyncFolder(folder);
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
