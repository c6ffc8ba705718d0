#include "Document/MapFile.h"

namespace Document {

namespace {

// The largest file the format can describe: every count at 32767, and the largest extension block.
constexpr qint64 MaxPlaFileSize = qint64{PlaHeaderSize} + 32767LL * PlaSiteRecordSize + PlaMcsRecordSize
    + 32766LL * PlaTextEntrySize + 32767LL * PlaGeneRecordSize + 32767LL * PlaTextEntrySize
    + PlaExtensionHeaderSize + PlaMostExtensionBytes;

// What a record asks for that a map cannot hold, or an empty text when the map can hold it all.
QString ProblemWith(const TPlaDocument& doc)
{
    if (doc.Length < 1)
        return QStringLiteral("Damaged map file: a plasmid length of %1").arg(doc.Length);
    for (const TPlaGene& gene : doc.Genes) {
        if (gene.Style < 0 || gene.Style > 8)
            return QStringLiteral("Damaged map file: gene style %1").arg(gene.Style);
        if (gene.Thickness < 0 || gene.Thickness > 3)
            return QStringLiteral("Damaged map file: gene thickness %1").arg(gene.Thickness);
    }
    return {};
}

} // namespace

Platform::TReadResult ReadMapFileBytes(const QString& fileName)
{
    Platform::TReadResult read = Platform::ReadRegularFile(fileName, MaxPlaFileSize);
    if (read.TooLarge)
        read.Error = QStringLiteral("Damaged map file: too large for a map");
    return read;
}

TDecodeResult DecodeMapFile(const QByteArray& bytes)
{
    TDecodeResult decoded = DecodePla(bytes);
    if (!decoded.Document)
        return decoded;
    if (QString problem = ProblemWith(*decoded.Document); !problem.isEmpty())
        return {std::nullopt, std::move(problem)};
    return decoded;
}

TPlaDocument ReadDocument(const QString& fileName)
{
    const Platform::TReadResult read = ReadMapFileBytes(fileName);
    if (!read.Error.isEmpty())
        throw EInOutError(read.Error);
    TDecodeResult decoded = DecodeMapFile(read.Bytes);
    if (!decoded.Document)
        throw EInOutError(decoded.Error);
    return std::move(*decoded.Document);
}

QString SaveDocument(const QString& fileName, const TPlaDocument& record)
{
    const TEncodeResult encoded = EncodePla(record);
    if (!encoded.Error.isEmpty())
        return encoded.Error;
    return Platform::SaveFileAtomically(fileName, encoded.Bytes);
}

void WriteDocument(const QString& fileName, const TPlaDocument& record)
{
    if (const QString problem = SaveDocument(fileName, record); !problem.isEmpty())
        throw EInOutError(QStringLiteral("Unable to save \"%1\": %2").arg(fileName, problem));
}

} // namespace Document
