// Whole-file saving and reading: a failed save leaves the old file byte for byte and no new file
// beside it; a save follows links, replaces regular files only and keeps their mode, owner and
// group; only regular files are read, and never more than the caller's limit.

#include "FullDisk.h"
#include "TestFiles.h"
#include "Platform/SafeFile.h"
#include "TestOutput.h"
#include "TestPrinters.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What is at the name itself, a link not followed.
struct stat StatusOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

void Link(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

QString LinkText(const QString& link)
{
    char text[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, size));
}

// The mode a new file of the user gets.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new files of failed or finished saves, which must not be left behind.
QStringList HiddenFilesIn(const QString& dir) { return FilesIn(dir).filter(QRegularExpression(QStringLiteral("^\\."))); }

void SetMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// ---- A disk that fails a step ----

enum class TFault { StopPartWay, TakeNothing, WriteError, SyncError, RenameError };

// The real steps, but one of them fails as a disk can make it fail.
class FailingSteps : public Platform::TSaveSteps {
public:
    explicit FailingSteps(TFault fault)
        : FFault(fault)
    {
    }
    qint64 Write(int fd, const char* bytes, qint64 count) override
    {
        switch (FFault) {
        case TFault::StopPartWay:
            // Half of the bytes, then no room for the rest.
            if (FWritten > 0) {
                errno = ENOSPC;
                return -1;
            }
            return FWritten = TSaveSteps::Write(fd, bytes, count / 2);
        case TFault::TakeNothing:
            return 0;
        case TFault::WriteError:
            errno = EIO;
            return -1;
        default:
            return TSaveSteps::Write(fd, bytes, count);
        }
    }
    bool Sync(int fd) override
    {
        if (FFault != TFault::SyncError)
            return TSaveSteps::Sync(fd);
        errno = EIO;
        return false;
    }
    bool Rename(const QByteArray& from, const QByteArray& to) override
    {
        if (FFault != TFault::RenameError)
            return TSaveSteps::Rename(from, to);
        errno = EBUSY;
        return false;
    }

private:
    TFault FFault;
    qint64 FWritten = 0;
};

struct TStepCase {
    const char* Name;
    TFault Fault;
    QString Problem;
    friend void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }
};

class SaveStepTest : public testing::TestWithParam<TStepCase> {
protected:
    void TearDown() override { Platform::SetSaveSteps(nullptr); }
};

TEST_P(SaveStepTest, AFailedStepLeavesTheOldFileAndNothingBesideIt)
{
    const QString dir = TestOutputDir();
    const QString file = dir + QStringLiteral("/map.pla");
    WriteFileBytes(file, QByteArray("the old map"));
    FailingSteps steps(GetParam().Fault);
    Platform::SetSaveSteps(&steps);

    const QString problem = Platform::SaveFileAtomically(file, QByteArray(5000, 'n'));

    EXPECT_EQ(problem, GetParam().Problem);
    EXPECT_EQ(FileBytes(file), QByteArray("the old map"));
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("map.pla")});
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SaveStepTest,
    testing::Values(TStepCase{"AWriteThatStopsPartWay", TFault::StopPartWay, QStringLiteral("Disk full")},
                    TStepCase{"AWriteThatTakesNothing", TFault::TakeNothing, QStringLiteral("Disk full")},
                    TStepCase{"AFailedWrite", TFault::WriteError, QStringLiteral("Input/output error")},
                    TStepCase{"Sync", TFault::SyncError, QStringLiteral("Input/output error")},
                    TStepCase{"Rename", TFault::RenameError, QStringLiteral("Device or resource busy")}),
    [](const testing::TestParamInfo<TStepCase>& step) { return step.param.Name; });

// A disk that takes a few bytes at a time, and a write interrupted before it takes any.
class PieceByPieceSteps : public Platform::TSaveSteps {
public:
    qint64 Write(int fd, const char* bytes, qint64 count) override
    {
        if (++FCalls == 1) {
            errno = EINTR;
            return -1;
        }
        return TSaveSteps::Write(fd, bytes, std::min<qint64>(count, 1000));
    }

private:
    int FCalls = 0;
};

TEST(SafeFileTest, ASaveReplacesTheWholeFileHoweverTheDiskTakesIt)
{
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    WriteFileBytes(file, QByteArray(9000, 'o'));
    EXPECT_EQ(Platform::SaveFileAtomically(file, QByteArray("new")), QString());
    EXPECT_EQ(FileBytes(file), QByteArray("new"));

    QByteArray large(5500, 'l');
    large[4999] = 'x';
    PieceByPieceSteps pieces;
    Platform::SetSaveSteps(&pieces);
    const QString problem = Platform::SaveFileAtomically(file, large);
    Platform::SetSaveSteps(nullptr);
    EXPECT_EQ(problem, QString());
    EXPECT_EQ(FileBytes(file), large);
    EXPECT_EQ(FilesIn(TestOutputDir()), QStringList{QStringLiteral("map.pla")});
}

// A disk that is full, or has less room than the new file.
struct TFullDiskCase {
    const char* Name;
    qint64 FreeBytes;
    friend void PrintTo(const TFullDiskCase& c, std::ostream* os) { *os << c.FreeBytes << " bytes free"; }
};

class FullDiskSaveTest : public testing::TestWithParam<TFullDiskCase> {};

TEST_P(FullDiskSaveTest, TheOldFileStaysByteForByte)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    const QString file = disk.Path(QStringLiteral("map.pla"));
    const QByteArray old(1000, 'o');
    WriteFileBytes(file, old);
    ASSERT_TRUE(disk.Fill(GetParam().FreeBytes));

    const QString problem = Platform::SaveFileAtomically(file, QByteArray(12000, 'n'));

    EXPECT_EQ(problem, QStringLiteral("Disk full"));
    EXPECT_EQ(FileBytes(file), old);
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("map.pla")});
}

INSTANTIATE_TEST_SUITE_P(FreeBytes, FullDiskSaveTest,
                         testing::Values(TFullDiskCase{"None", 0}, TFullDiskCase{"OnePage", 4096}),
                         [](const testing::TestParamInfo<TFullDiskCase>& disk) { return disk.param.Name; });

// ---- What the name stands for ----

TEST(SafeFileTest, LinksAreFollowedToTheFileTheyNameAndStayLinks)
{
    const QString dir = TestOutputDir();
    const QString map = dir + QStringLiteral("/map.pla");
    struct TCase {
        const char* What;
        QString Saved;
        // The link, or the chain of links, from the saved name on: the name and what it holds.
        std::vector<std::pair<QString, QString>> Links;
        bool MapExists;
    };
    const TCase cases[] = {
        {"a link", dir + QStringLiteral("/link.pla"), {{dir + QStringLiteral("/link.pla"), map}}, true},
        {"a link to a link, each relative to its folder",
         dir + QStringLiteral("/sub/outer.pla"),
         {{dir + QStringLiteral("/sub/outer.pla"), QStringLiteral("../inner.pla")},
          {dir + QStringLiteral("/inner.pla"), QStringLiteral("map.pla")}},
         true},
        // Written as writing to the link writes: the file it names is made.
        {"a dangling link", dir + QStringLiteral("/link.pla"), {{dir + QStringLiteral("/link.pla"), map}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QDir(dir).removeRecursively();
        QDir().mkpath(dir + QStringLiteral("/sub"));
        if (c.MapExists) {
            WriteFileBytes(map, "old map");
            SetMode(map, 0640);
        }
        for (const auto& [link, target] : c.Links)
            Link(target, link);

        EXPECT_EQ(Platform::SaveFileAtomically(c.Saved, "new map"), QString());

        EXPECT_EQ(FileBytes(map), QByteArray("new map"));
        EXPECT_TRUE(S_ISREG(StatusOf(map).st_mode));
        EXPECT_EQ(StatusOf(map).st_mode & 0777, c.MapExists ? 0640u : NewFileMode());
        for (const auto& [link, target] : c.Links) {
            EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode)) << link.toStdString();
            EXPECT_EQ(LinkText(link), target);
        }
        EXPECT_EQ(HiddenFilesIn(dir), QStringList());
        EXPECT_EQ(HiddenFilesIn(dir + QStringLiteral("/sub")), QStringList());
    }

    // Links that name each other name no file.
    const QString first = dir + QStringLiteral("/first.pla");
    const QString second = dir + QStringLiteral("/second.pla");
    Link(second, first);
    Link(first, second);
    EXPECT_EQ(Platform::SaveFileAtomically(first, "map"), QStringLiteral("Too many levels of symbolic links"));
    EXPECT_TRUE(S_ISLNK(StatusOf(first).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(second).st_mode));
}

TEST(SafeFileTest, WhatIsNoRegularFileIsRefusedBeforeAnythingIsWritten)
{
    const QString dir = TestOutputDir();
    const QString fifo = dir + QStringLiteral("/fifo.pla");
    const QString fifoLink = dir + QStringLiteral("/fifo-link.pla");
    const QString folder = dir + QStringLiteral("/folder.pla");
    MakeFifo(fifo);
    Link(fifo, fifoLink);
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::pair<QString, QString> cases[] = {
        {fifo, QStringLiteral("Not a regular file")},
        {fifoLink, QStringLiteral("Not a regular file")},
        {folder, QStringLiteral("File access denied")},
    };
    for (const auto& [file, problem] : cases)
        EXPECT_EQ(Platform::SaveFileAtomically(file, "map"), problem) << file.toStdString();

    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(fifoLink).st_mode));
    EXPECT_TRUE(S_ISDIR(StatusOf(folder).st_mode));
    EXPECT_EQ(FilesIn(folder), QStringList());
    EXPECT_EQ(FilesIn(dir), (QStringList{QStringLiteral("fifo-link.pla"), QStringLiteral("fifo.pla"),
                                         QStringLiteral("folder.pla")}));
}

TEST(SafeFileTest, ADeviceIsNeverReplaced)
{
    // A node of the null device of the test's own, so that a fault replaces no device of the system.
    const QString dir = TestOutputDir();
    const QString device = dir + QStringLiteral("/null.pla");
    const QString link = dir + QStringLiteral("/device-link.pla");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root: " << std::strerror(errno);
    Link(device, link);

    for (const QString& file : {device, link})
        EXPECT_EQ(Platform::SaveFileAtomically(file, "map"), QStringLiteral("Not a regular file")) << file.toStdString();

    const struct stat status = StatusOf(device);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(FilesIn(dir), (QStringList{QStringLiteral("device-link.pla"), QStringLiteral("null.pla")}));
}

// ---- What the new file keeps of the old one ----

TEST(SafeFileTest, TheModeIsKeptAndANewFileHasTheModeOfTheUmask)
{
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    for (const mode_t mode : {0600u, 0664u, 0606u, 0750u}) {
        WriteFileBytes(file, "old");
        SetMode(file, mode);
        EXPECT_EQ(Platform::SaveFileAtomically(file, "new"), QString());
        EXPECT_EQ(StatusOf(file).st_mode & 0777, mode) << std::oct << mode;
    }

    const QString created = TestOutputDir() + QStringLiteral("/new.pla");
    const mode_t previous = ::umask(027);
    const QString problem = Platform::SaveFileAtomically(created, "new");
    ::umask(previous);
    EXPECT_EQ(problem, QString());
    EXPECT_EQ(StatusOf(created).st_mode & 0777, 0640u);
}

TEST(SafeFileTest, AReadOnlyFileStaysReadOnlyForRootAndIsRefusedToOthers)
{
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    WriteFileBytes(file, "old");
    SetMode(file, 0444);
    const QString problem = Platform::SaveFileAtomically(file, "new");
    if (::geteuid() == 0) {
        EXPECT_EQ(problem, QString());
        EXPECT_EQ(FileBytes(file), QByteArray("new"));
    } else {
        EXPECT_EQ(problem, QStringLiteral("Existing file %1 is not writable").arg(file));
        EXPECT_EQ(FileBytes(file), QByteArray("old"));
    }
    EXPECT_EQ(StatusOf(file).st_mode & 0777, 0444u);
}

TEST(SafeFileTest, OwnerAndGroupAreKeptWhereTheSystemAllows)
{
    // Root may give a file any owner and group; another user only a group the user is in.
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 4243 : ::geteuid();
    gid_t group = 4242;
    if (!root) {
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
        const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end())
            GTEST_SKIP() << "the user is in no group but its own, so no file of another group can be made";
        group = *other;
    }
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    WriteFileBytes(file, "old");
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner, group), 0) << std::strerror(errno);
    SetMode(file, 0640);

    EXPECT_EQ(Platform::SaveFileAtomically(file, "new"), QString());

    const struct stat status = StatusOf(file);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(FileBytes(file), QByteArray("new"));
}

// ---- Names ----

TEST(SafeFileTest, ANameAsLongAsTheSystemAllowsIsSavedOverAgain)
{
    const QString dir = TestOutputDir();
    const QString name = QString(251, u'n') + QStringLiteral(".pla");
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    for (const char* bytes : {"first", "second"})
        EXPECT_EQ(Platform::SaveFileAtomically(dir + u'/' + name, bytes), QString()) << bytes;
    EXPECT_EQ(FileBytes(dir + u'/' + name), QByteArray("second"));
    EXPECT_EQ(FilesIn(dir), QStringList{name});

    EXPECT_EQ(Platform::SaveFileAtomically(dir + u'/' + name + u'x', "map"), QStringLiteral("File name too long"));
    EXPECT_EQ(FilesIn(dir), QStringList{name});
}

// ---- Reading ----

struct TReadCase {
    const char* Name;
    QString File;
    QString Error;
};

// Opens the pipe for writing as soon as a reader waits on it, so that a reader that blocks on the
// pipe is released with an empty read and the test fails instead of hanging.
class PipeReleaser {
public:
    explicit PipeReleaser(const QString& pipe)
        : FThread([this, name = QFile::encodeName(pipe)] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
              while (!FDone && std::chrono::steady_clock::now() < until) {
                  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~PipeReleaser()
    {
        FDone = true;
        FThread.join();
    }

private:
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

TEST(ReadRegularFileTest, OnlyRegularFilesAreRead)
{
    const QString dir = TestOutputDir();
    const QString pipe = dir + QStringLiteral("/pipe.pla");
    QFile::remove(pipe);
    MakeFifo(pipe);
    const PipeReleaser releaser(pipe);
    const TReadCase cases[] = {
        {"a pipe", pipe, QStringLiteral("Not a regular file")},
        {"an endless device", QStringLiteral("/dev/zero"), QStringLiteral("Not a regular file")},
        {"a folder", dir, QStringLiteral("File access denied")},
        {"a missing file", dir + QStringLiteral("/missing.pla"), QStringLiteral("File not found")},
        {"a file in a missing folder", dir + QStringLiteral("/missing/map.pla"), QStringLiteral("File not found")},
        {"a name longer than the file system allows", dir + u'/' + QString(300, u'n'),
         QStringLiteral("File name too long")},
    };
    for (const TReadCase& c : cases) {
        const Platform::TReadResult read = Platform::ReadRegularFile(c.File, 100);
        EXPECT_EQ(read.Error, c.Error) << c.Name;
        EXPECT_TRUE(read.Bytes.isEmpty()) << c.Name;
    }
}

TEST(ReadRegularFileTest, TheLimitIsExact)
{
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    WriteFileBytes(file, QByteArray(100, 'm'));
    const Platform::TReadResult atLimit = Platform::ReadRegularFile(file, 100);
    EXPECT_EQ(atLimit.Bytes, QByteArray(100, 'm'));
    EXPECT_FALSE(atLimit.TooLarge);
    EXPECT_TRUE(atLimit.Error.isEmpty());

    const Platform::TReadResult overLimit = Platform::ReadRegularFile(file, 99);
    EXPECT_TRUE(overLimit.TooLarge);
    EXPECT_TRUE(overLimit.Bytes.isEmpty());
}

} // namespace
