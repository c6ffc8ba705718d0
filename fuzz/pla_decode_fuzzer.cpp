// Arbitrary bytes for the map-file reader, its extension block included. Besides what the
// sanitizers catch, two rules must hold: a file that does not read says why, and a document that
// reads is written to bytes of the size its counts, its pins, its colours and its genes through
// position 0 give, which read back as the same document and are written again unchanged.

#include "Document/PlaCodec.h"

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

// The extension block: its header, then 7 bytes for each held site, pinned gene label or gene
// through position 0, 5 for a pinned MCS box and 9 for each own colour; nothing at all when there
// are none.
qsizetype ExtensionSizeFor(const Document::TPlaDocument& document)
{
    qsizetype records = document.Mcs && document.Mcs->Pinned ? 5 : 0;
    for (const Document::TPlaSite& site : document.Sites)
        records += (site.Hold != Document::TLabelHold::Free ? 7 : 0) + (site.CaptionColour ? 9 : 0);
    for (const Document::TPlaGene& gene : document.Genes)
        records += (gene.CircPinned || gene.LinPinned ? 7 : 0) + (gene.FillColour ? 9 : 0) +
                   (gene.OutlineColour ? 9 : 0) + (gene.ThroughOrigin ? 7 : 0);
    return records > 0 ? Document::PlaExtensionHeaderSize + records : 0;
}

qsizetype SizeFor(const Document::TPlaDocument& document)
{
    const qsizetype textEntries = (document.Mcs ? document.Mcs->Names.size() : 0) + document.Notes.size();
    return Document::PlaHeaderSize + static_cast<qsizetype>(document.Sites.size()) * Document::PlaSiteRecordSize +
           (document.Mcs ? Document::PlaMcsRecordSize : 0) + textEntries * Document::PlaTextEntrySize +
           static_cast<qsizetype>(document.Genes.size()) * Document::PlaGeneRecordSize + ExtensionSizeFor(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No copy: the reader sees exactly the input's bytes, so a read past them is caught.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Document::TDecodeResult result = Document::DecodePla(bytes);
    Require(result.Document.has_value() != !result.Error.isEmpty(), "a result is a document or an error");
    if (!result.Document)
        return 0;

    const Document::TEncodeResult encoded = Document::EncodePla(*result.Document);
    Require(encoded.Error.isEmpty(), "a document read from a file fits a file");
    const QByteArray& written = encoded.Bytes;
    Require(written.size() == SizeFor(*result.Document),
            "the file size follows the counts, the pins, the colours and the genes through position 0");
    const Document::TDecodeResult reread = Document::DecodePla(written);
    Require(reread.Document == result.Document, "a written document reads back unchanged");
    Require(Document::EncodePla(*reread.Document).Bytes == written, "writing a read-back document gives the same bytes");
    return 0;
}
