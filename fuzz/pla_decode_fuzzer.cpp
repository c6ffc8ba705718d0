// Arbitrary bytes for the map-file reader. Besides what the sanitizers catch, two rules must hold:
// a file that does not read says why, and a document that reads is written to bytes of the size
// its counts give, which read back as the same document and are written again unchanged.

#include "Plafile/PlaCodec.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* rule)
{
    if (!condition) {
        std::fprintf(stderr, "Broken rule: %s\n", rule);
        std::abort();
    }
}

qsizetype SizeFor(const Plafile::TPlaDocument& document)
{
    const qsizetype textEntries = (document.Mcs ? document.Mcs->Names.size() : 0) + document.Notes.size();
    return Plafile::PlaHeaderSize + static_cast<qsizetype>(document.Sites.size()) * Plafile::PlaSiteRecordSize +
           (document.Mcs ? Plafile::PlaMcsRecordSize : 0) + textEntries * Plafile::PlaTextEntrySize +
           static_cast<qsizetype>(document.Genes.size()) * Plafile::PlaGeneRecordSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No copy: the reader sees exactly the input's bytes, so a read past them is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Plafile::TDecodeResult result = Plafile::DecodePla(bytes);
    Require(result.Document.has_value() != !result.Error.isEmpty(), "a result is a document or an error");
    if (!result.Document)
        return 0;

    const QByteArray written = Plafile::EncodePla(*result.Document);
    Require(written.size() == SizeFor(*result.Document), "the file size follows the counts");
    const Plafile::TDecodeResult reread = Plafile::DecodePla(written);
    Require(reread.Document == result.Document, "a written document reads back unchanged");
    Require(Plafile::EncodePla(*reread.Document) == written, "writing a read-back document gives the same bytes");
    return 0;
}
