#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

void WriteFileBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << fileName.toStdString();
    ASSERT_TRUE(file.flush()) << fileName.toStdString();
}
