#pragma once
// Whole files as a test reads and writes them, every step checked.

#include <QByteArray>
#include <QString>

// The file's bytes; a file that cannot be read is a failure of the running test and gives none.
QByteArray FileBytes(const QString& fileName);
// Writes the bytes as the whole file, truncating an old one; a failed step fails the running test.
void WriteFileBytes(const QString& fileName, const QByteArray& bytes);
