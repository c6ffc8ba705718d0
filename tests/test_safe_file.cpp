// Whole-file saving and reading: a failed save leaves the old file byte for byte and no new file
// beside it; only regular files are read, and never more than the caller's limit.

#include "FullDisk.h"
#include "TestFiles.h"
#include "Platform/SafeFile.h"
#include "TestOutput.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Checks whole-file saving and reading on real files, including saves that are made to fail.
// FailingSteps is installed with SetSaveSteps and breaks one step of SaveFileAtomically, while
// FullDisk lets a real disk run out; both tests then compare the old bytes and the folder's
// content. FilesIn lists hidden files too, so a leftover temporary file cannot escape notice. The
// reading tests pass ReadRegularFile a pipe, a device, a folder, bad paths and a file at its exact
// limit.
QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

enum class TStep { Write, Flush, Sync, Commit };

// The real steps, but one of them fails as a disk can make it fail.
class FailingSteps : public Platform::TSaveSteps {
public:
    explicit FailingSteps(TStep step)
        : FStep(step)
    {
    }
    qint64 Write(QSaveFile& file, const QByteArray& bytes) override
    {
        if (FStep != TStep::Write)
            return TSaveSteps::Write(file, bytes);
        // Half the bytes really are written and their number is returned, 2500 of 5000, so the
        // caller sees a short count and not an error value.
        return TSaveSteps::Write(file, bytes.left(bytes.size() / 2));
    }
    bool Flush(QSaveFile& file) override { return FStep != TStep::Flush && TSaveSteps::Flush(file); }
    bool Sync(QSaveFile& file) override
    {
        if (FStep != TStep::Sync)
            return TSaveSteps::Sync(file);
        // A failed sync leaves its reason in errno, so the simulated one sets it as well.
        errno = EIO;
        return false;
    }
    bool Commit(QSaveFile& file) override
    {
        if (FStep != TStep::Commit)
            return TSaveSteps::Commit(file);
        // A rename that fails: the new file is removed and the old one keeps its place.
        file.cancelWriting();
        // cancelWriting only marks the save as given up; it is commit that then discards the
        // temporary file, so both calls are needed.
        file.commit();
        return false;
    }

private:
    TStep FStep;
};

struct TStepCase {
    const char* Name;
    TStep Step;
    // GoogleTest finds this by argument lookup and prints the name where it would otherwise dump
    // the raw bytes.
    friend void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }
};

class SaveStepTest : public testing::TestWithParam<TStepCase> {
protected:
    // The test installs the address of a local object, so the pointer must be withdrawn before
    // another test saves. TearDown does this even when an assertion ended the body early.
    void TearDown() override { Platform::SetSaveSteps(nullptr); }
};

TEST_P(SaveStepTest, AFailedStepLeavesTheOldFileAndNothingBesideIt)
{
    const QString dir = TestOutputDir();
    const QString file = dir + QStringLiteral("/map.pla");
    WriteFileBytes(file, QByteArray("the old map"));
    FailingSteps steps(GetParam().Step);
    Platform::SetSaveSteps(&steps);

    const QString problem = Platform::SaveFileAtomically(file, QByteArray(5000, 'n'));

    EXPECT_FALSE(problem.isEmpty()) << "a failed save must not be reported as done";
    EXPECT_EQ(FileBytes(file), QByteArray("the old map"));
    EXPECT_EQ(FilesIn(dir), QStringList{QStringLiteral("map.pla")});
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EachStep, SaveStepTest,
                         testing::Values(TStepCase{"ShortWrite", TStep::Write}, TStepCase{"Flush", TStep::Flush},
                                         TStepCase{"Sync", TStep::Sync}, TStepCase{"Commit", TStep::Commit}),
                         [](const testing::TestParamInfo<TStepCase>& step) { return step.param.Name; });

TEST(SafeFileTest, ASaveReplacesTheWholeFile)
{
    const QString file = TestOutputDir() + QStringLiteral("/map.pla");
    // The old content is much longer than the new, so overwriting in place without cutting the
    // file would leave a tail of old bytes.
    WriteFileBytes(file, QByteArray(9000, 'o'));
    EXPECT_EQ(Platform::SaveFileAtomically(file, QByteArray("new")), QString());
    EXPECT_EQ(FileBytes(file), QByteArray("new"));
    EXPECT_EQ(FilesIn(TestOutputDir()), QStringList{QStringLiteral("map.pla")});
}

// A disk that is full, or has less room than the new file.
struct TFullDiskCase {
    const char* Name;
    // The room that Fill leaves on the disk after the old file has been written.
    qint64 FreeBytes;
    QString Problem;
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
    // This has to come before Fill, which takes the room the old file needs.
    WriteFileBytes(file, old);
    // The new file needs 12000 bytes, so even the case with 4096 free has room for only about a
    // third of it.
    ASSERT_TRUE(disk.Fill(GetParam().FreeBytes));

    // Smaller than Qt's write buffer, where a failure used to go unnoticed.
    const QString problem = Platform::SaveFileAtomically(file, QByteArray(12000, 'n'));

    EXPECT_EQ(problem, GetParam().Problem);
    EXPECT_EQ(FileBytes(file), old);
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("map.pla")});
}

INSTANTIATE_TEST_SUITE_P(
    FreeBytes, FullDiskSaveTest,
    testing::Values(TFullDiskCase{"None", 0, QStringLiteral("No space left on device")},
                    TFullDiskCase{"OnePage", 4096, QStringLiteral("Disk full")}),
    [](const testing::TestParamInfo<TFullDiskCase>& disk) { return disk.param.Name; });

struct TReadCase {
    const char* Name;
    QString File;
    QString Error;
};

// Opens the pipe for writing as soon as a reader waits on it, so that a reader that blocks on the
// pipe is released with an empty read and the test fails instead of hanging.
class PipeReleaser {
public:
    // The thread gets its own encoded copy of the name, but uses FDone through this, so the object
    // must stay in place until the thread is joined.
    explicit PipeReleaser(const QString& pipe)
        : FThread([this, name = QFile::encodeName(pipe)] {
              // The deadline ends the thread even if no reader ever comes.
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
              while (!FDone && std::chrono::steady_clock::now() < until) {
                  // With O_NONBLOCK, opening a pipe for writing fails at once while nobody reads
                  // it, and succeeds as soon as a reader is there. Closing it again gives that
                  // reader the end of the file.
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
        // Set before the join, so the thread stops at its next check and the test does not wait
        // out the three seconds.
        FDone = true;
        FThread.join();
    }

private:
    // Members are initialised in the order of declaration, so the flag must stand before the
    // thread that reads it. It is atomic because two threads use it.
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

TEST(ReadRegularFileTest, OnlyRegularFilesAreRead)
{
    const QString dir = TestOutputDir();
    const QString pipe = dir + QStringLiteral("/pipe.pla");
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Created once the pipe exists and kept until the end of the test, so it covers the whole loop
    // of reads.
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
        // The limit plays no part in these cases, since none of them may deliver a byte.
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

    // One byte too many gives the flag and no bytes at all, not the first 99.
    const Platform::TReadResult overLimit = Platform::ReadRegularFile(file, 99);
    EXPECT_TRUE(overLimit.TooLarge);
    EXPECT_TRUE(overLimit.Bytes.isEmpty());
}

} // namespace
