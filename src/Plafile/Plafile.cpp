#include "Plafile/Plafile.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Plafile/PlaCodec.h"
#include "Sitedia/Sitedia.h"
#include "Tmcs/Tmcs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace Plafile {

namespace {

// The largest file the format can describe: every count at 32767.
constexpr qint64 MaxPlaFileSize = qint64{PlaHeaderSize} + 32767LL * PlaSiteRecordSize + PlaMcsRecordSize
    + 32766LL * PlaTextEntrySize + 32767LL * PlaGeneRecordSize + 32767LL * PlaTextEntrySize;

TPlaDocument CollectDocument()
{
    TPlaDocument doc;
    doc.Name = ParaDialog->PlasmidName->Text();
    doc.Length = ParaDialog->RetLength();
    doc.Date = NoteDialog->EdtDate->Text();
    doc.Author = NoteDialog->EdtAuthor->Text();
    doc.Linear = ParaDialog->IsLinear();

    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        doc.Sites.push_back(SiteDialog->SiteRecord(i));
    if (MCSDialog->LstSite->Count() > 0) {
        const auto* mcs = MCSDialog->LstSite->ObjectAs<TMcsSite>(0);
        TPlaMcs record{QStringLiteral("MCS"), mcs->ShowStartEnd(), mcs->StartPos(), mcs->EndPos(),
                       static_cast<std::int16_t>(mcs->x()),
                       static_cast<std::int16_t>(mcs->y() - Mapdraw::PictureTop), {}};
        for (int i = 1; i < MCSDialog->LstSite->Count(); ++i)
            record.Names << MCSDialog->LstSite->Text(i);
        doc.Mcs = record;
    }
    for (int i = 0; i < GeneDialog->GeneCount(); ++i) {
        const TGeneObj* gene = GeneDialog->Gene(i);
        doc.Genes.push_back({gene->Caption(), gene->StartPos, gene->EndPos, gene->Style, gene->Thickness,
                             gene->CircLeft, gene->CircTop, gene->LinLeft, gene->LinTop});
    }
    doc.Notes = NoteDialog->EdtNotes->Lines();
    return doc;
}

// What the program can hold: a plasmid length of 1..32767 and the genes' styles and thicknesses of
// the lists. A file that asks for anything else is damaged.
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

// A name, or a part of its path, longer than the file system allows is not a missing file.
bool NameTooLong(const QString& fileName)
{
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) != 0 && errno == ENAMETOOLONG;
}

TPlaDocument ReadDocument(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw EInOutError(NameTooLong(fileName) ? QStringLiteral("File name too long")
                                                : QStringLiteral("File not found"));
    if (info.isDir())
        throw EInOutError(QStringLiteral("File access denied"));
    if (info.size() > MaxPlaFileSize)
        throw EInOutError(QStringLiteral("Damaged map file: too large for a map"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(file.error() == QFileDevice::PermissionsError ? QStringLiteral("File access denied")
                                                                        : file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(file.errorString());

    TDecodeResult decoded = DecodePla(bytes);
    if (!decoded.Document)
        throw EInOutError(decoded.Error);
    if (const QString problem = ProblemWith(*decoded.Document); !problem.isEmpty())
        throw EInOutError(problem);
    return std::move(*decoded.Document);
}

void AddMcs(const TPlaMcs& record)
{
    // A plasmid has one MCS at most: the file's takes the place of one left in the document.
    MCSDialog->DeleteAll();
    MCSDialog->EdtStart->SetText(QString::number(record.StartPos));
    MCSDialog->EdtEnd->SetText(QString::number(record.EndPos));
    MCSDialog->ChkShow->setChecked(record.ShowStartEnd);
    MCSDialog->CreateMcs(record.StartPos, record.EndPos, record.ShowStartEnd, record.Caption,
                         Platform::TPoint{record.LabelX, record.LabelY});
    for (const QString& name : record.Names)
        MCSDialog->LstSite->AddObject(name);
    MCSDialog->UpdateMcsSize();
}

void AddGene(const TPlaGene& record)
{
    auto* gene = new TGeneObj(PlasmidForm->Client);
    gene->SetCaption(record.Name);
    gene->StartPos = record.StartPos;
    gene->EndPos = record.EndPos;
    gene->Style = record.Style;
    gene->Thickness = record.Thickness;
    gene->CircLeft = record.CircLeft;
    gene->CircTop = record.CircTop;
    gene->LinLeft = record.LinLeft;
    gene->LinTop = record.LinTop;
    GeneDialog->GeneBox->AddObject(gene->Caption(), gene);
    GeneDialog->PanelPars(gene);
    GeneDialog->LoCalcGene(gene);
}

qint64 WriteBytes(QIODevice& device, const QByteArray& bytes) { return device.write(bytes); }

TByteWriter& Writer()
{
    static TByteWriter writer = WriteBytes;
    return writer;
}

} // namespace

TByteWriter SetByteWriter(TByteWriter writer)
{
    TByteWriter previous = Writer();
    Writer() = writer ? std::move(writer) : TByteWriter(WriteBytes);
    return previous;
}

void WritePlaFile(const QString& fileName)
{
    const QByteArray bytes = EncodePla(CollectDocument());
    // The new file is written beside the old one and takes its place only once it is complete, so
    // a failed save leaves the old file as it was.
    QSaveFile file(fileName);
    auto fail = [&fileName, &file](const QString& reason) {
        file.cancelWriting();
        throw EInOutError(QStringLiteral("Unable to save \"%1\": %2").arg(fileName, reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (Writer()(file, bytes) != bytes.size())
        fail(file.error() == QFileDevice::NoError ? QStringLiteral("Disk full") : file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

void ReadPlaFile(const QString& fileName)
{
    // The whole file is read and checked before anything of it enters the document.
    const TPlaDocument doc = ReadDocument(fileName);

    // The length goes first: every feature's map points are computed from it.
    ParaDialog->PlasmidName->SetText(doc.Name);
    ParaDialog->PlasmidLength->SetText(QString::number(doc.Length));
    NoteDialog->EdtDate->SetText(doc.Date);
    NoteDialog->EdtAuthor->SetText(doc.Author);
    ParaDialog->cbLinear->setChecked(doc.Linear);

    // The sites come in at their stored places; ReCalcLines below puts them at their default ones.
    for (const TPlaSite& site : doc.Sites)
        SiteDialog->AppendSite(site);
    if (doc.Mcs)
        AddMcs(*doc.Mcs);
    for (const TPlaGene& gene : doc.Genes)
        AddGene(gene);
    NoteDialog->EdtNotes->InsertLines(0, doc.Notes);

    SiteDialog->ReCalcLines();
    MCSDialog->ReCalcPoints();
    EnableCommands();
}

} // namespace Plafile
