#include "FullDisk.h"

#include "TestOutput.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const char FillerName[] = "filler";

} // namespace

FullDisk::FullDisk()
    : FDir(TestOutputDir() + QStringLiteral("/full-disk"))
{
    QDir().mkpath(FDir);
    if (::mount("tmpfs", QFile::encodeName(FDir).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0)
        FMounted = true;
    else
        FProblem = QStringLiteral("cannot mount a small tmpfs here (%1): the full-disk test needs root")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullDisk::~FullDisk()
{
    if (FMounted)
        ::umount2(QFile::encodeName(FDir).constData(), MNT_DETACH);
}

QString FullDisk::Path(const QString& name) const { return FDir + u'/' + name; }

bool FullDisk::Fill(qint64 leaveFree)
{
    // Unbuffered system writes, so the file system's own refusal ends the filling.
    const int fd = ::open(QFile::encodeName(Path(QLatin1String(FillerName))).constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    qint64 size = 0;
    for (ssize_t written = 1; written > 0;) {
        written = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
        if (written > 0)
            size += written;
    }
    const bool full = errno == ENOSPC;
    const bool freed = leaveFree == 0 || ::ftruncate(fd, size - leaveFree) == 0;
    ::close(fd);
    return full && freed;
}

bool FullDisk::MakeReadOnly()
{
    return ::mount("tmpfs", QFile::encodeName(FDir).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

QStringList FullDisk::Files() const
{
    QStringList files = QDir(FDir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    files.removeAll(QLatin1String(FillerName));
    return files;
}
