#pragma once
// Map files hold their texts in Windows-1252, one byte per character, whatever the system the
// program runs on, so a file moves between machines with its accents intact.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Document {

// Every byte gives one character. 0x80..0x9F are the Windows-1252 punctuation and letters (0x80 is
// the euro sign); the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give
// the control characters of the same number, so reading and writing a text keeps every byte.
QString FromCp1252(QByteArrayView bytes);

// One byte per character (a character outside the basic plane, a surrogate pair, is one
// character); a character the code page cannot hold becomes '?'.
QByteArray ToCp1252(QStringView text);

} // namespace Document
