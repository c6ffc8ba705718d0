#include "Plafile/Plafile.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Plafile/PlaCodec.h"
#include "Platform/SafeFile.h"
#include "Sitedia/Sitedia.h"
#include "Tmcs/Tmcs.h"

#include <QCheckBox>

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

} // namespace

void WritePlaFile(const QString& fileName)
{
    if (const QString problem = Platform::SaveFileAtomically(fileName, EncodePla(CollectDocument()));
        !problem.isEmpty())
        throw EInOutError(QStringLiteral("Unable to save \"%1\": %2").arg(fileName, problem));
}

TPlaDocument ReadDocument(const QString& fileName)
{
    Platform::TReadResult read = Platform::ReadRegularFile(fileName, MaxPlaFileSize);
    if (read.TooLarge)
        throw EInOutError(QStringLiteral("Damaged map file: too large for a map"));
    if (!read.Error.isEmpty())
        throw EInOutError(read.Error);
    TDecodeResult decoded = DecodePla(read.Bytes);
    if (!decoded.Document)
        throw EInOutError(decoded.Error);
    if (const QString problem = ProblemWith(*decoded.Document); !problem.isEmpty())
        throw EInOutError(problem);
    return std::move(*decoded.Document);
}

void AddDocument(const TPlaDocument& doc)
{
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

void ReadPlaFile(const QString& fileName) { AddDocument(ReadDocument(fileName)); }

} // namespace Plafile
