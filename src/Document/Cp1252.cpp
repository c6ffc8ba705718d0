/*
 * Converts text to and from single-byte Windows-1252. Both directions share one table for
 * 0x80..0x9F, indexed when decoding and searched when encoding, while the other bytes equal their
 * character codes. Bytes without an assigned character stand in the table as the control code of
 * the same value, so every byte decodes and encodes back to itself.
 */
#include "Document/Cp1252.h"

#include <array>
#include <cstddef>

namespace Document {

namespace {

// The characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1 and needs no table.
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t FirstTableByte = 0x80;
constexpr char16_t FirstLatin1Byte = 0xA0;

bool IsLatin1Byte(char16_t code)
{
    return code < FirstTableByte || (code >= FirstLatin1Byte && code <= 0xFF);
}

char ByteFor(char16_t code)
{
    if (IsLatin1Byte(code))
        return static_cast<char>(code);
    // The position in the table gives the byte: the euro sign is at index 0 and becomes 0x80,
    // U+0178 is at index 31 and becomes 0x9F.
    for (std::size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == code)
            return static_cast<char>(FirstTableByte + i);
    return '?';
}

} // namespace

QString FromCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the step through unsigned char, 0xE9 would widen to
        // 0xFFE9 instead of 0x00E9.
        const auto code = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
        text[i] = IsLatin1Byte(code) ? QChar(code) : QChar(HighControlRange[code - FirstTableByte]);
    }
    return text;
}

QByteArray ToCp1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.isSurrogate()) {
            // A character beyond U+FFFF takes two QChars but yields a single '?', so the second
            // half is skipped. A lone surrogate also gives one '?', and the bounds check keeps a
            // high surrogate at the end from reading past the text.
            const bool pair = character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair)
                ++i;
            bytes.append('?');
        } else {
            bytes.append(ByteFor(character.unicode()));
        }
    }
    return bytes;
}

} // namespace Document
