#pragma once
// A real file system with no room left: a small tmpfs mounted in the running test's own folder and
// filled to the last byte, so that writes fail as they do on a full disk; or made read-only, where
// even root cannot write. Mounting needs root (the tests run as root in CI); elsewhere Mounted() is
// false and the test skips, saying why.

#include <QString>

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return FMounted; }
    // Why the file system could not be mounted.
    QString Problem() const { return FProblem; }
    QString Path(const QString& name) const;

    // Fills every free byte with a file of its own, then frees the given number of bytes again;
    // false when the file system did not fill up as it should.
    bool Fill(qint64 leaveFree = 0);
    // Makes the file system read-only, as a write-protected medium is, keeping what it holds.
    bool MakeReadOnly();
    // The files on the file system but the filler, sorted.
    QStringList Files() const;

private:
    QString FDir;
    bool FMounted = false;
    QString FProblem;
};
