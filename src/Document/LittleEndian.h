#pragma once
// Unsigned little-endian fields of a map file, written to its end and read at an offset. The
// caller makes sure the bytes are there.

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace Document {

inline void AppendUInt8(QByteArray& bytes, std::uint8_t value) { bytes.append(static_cast<char>(value)); }

inline void AppendUInt16(QByteArray& bytes, std::uint16_t value)
{
    AppendUInt8(bytes, static_cast<std::uint8_t>(value & 0xFFu));
    AppendUInt8(bytes, static_cast<std::uint8_t>(value >> 8));
}

inline void AppendUInt32(QByteArray& bytes, std::uint32_t value)
{
    AppendUInt16(bytes, static_cast<std::uint16_t>(value & 0xFFFFu));
    AppendUInt16(bytes, static_cast<std::uint16_t>(value >> 16));
}

inline std::uint8_t UInt8At(QByteArrayView bytes, qsizetype offset) { return static_cast<std::uint8_t>(bytes[offset]); }

inline std::uint16_t UInt16At(QByteArrayView bytes, qsizetype offset)
{
    return static_cast<std::uint16_t>(UInt8At(bytes, offset) | UInt8At(bytes, offset + 1) << 8);
}

inline std::uint32_t UInt32At(QByteArrayView bytes, qsizetype offset)
{
    return UInt16At(bytes, offset) | static_cast<std::uint32_t>(UInt16At(bytes, offset + 2)) << 16;
}

} // namespace Document
