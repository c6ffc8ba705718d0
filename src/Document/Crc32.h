#pragma once
// The CRC-32 that zlib, PNG and ZIP compute (polynomial 0x04C11DB7, reflected, starting from and
// ending with all bits inverted): the check value of the nine bytes "123456789" is 0xCBF43926.

#include <QByteArrayView>
#include <cstdint>

namespace Document {

std::uint32_t Crc32(QByteArrayView bytes);

} // namespace Document
