#pragma once
// The extension block of a map file, after its last notes entry; PlaCodec.h gives its layout.

#include "Document/PlaCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Document {

// The block for a document that a file can hold (CapacityProblem); empty when no site, gene or the
// MCS has anything the block keeps.
QByteArray EncodeExtensionBlock(const TPlaDocument& document);

// Reads the bytes after the last notes entry into the document that the sections gave. Bytes that
// are no block are left alone. Gives the problem of a block that is damaged, cut short or made by
// a newer program; nothing when the block is sound or there is none.
QString DecodeExtensionBlock(QByteArrayView rest, TPlaDocument& document);

} // namespace Document
