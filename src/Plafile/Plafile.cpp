#include "Plafile/Plafile.h"

#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Sitedia/Sitedia.h"
#include "Tmcs/Tmcs.h"

#include <QCheckBox>

namespace Plafile {

using Document::TPlaDocument;
using Document::TPlaGene;
using Document::TPlaMcs;
using Document::TPlaSite;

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
                       static_cast<std::int16_t>(mcs->y() - Map::PictureTop), {}};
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

namespace {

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

void WritePlaFile(const QString& fileName) { Document::WriteDocument(fileName, CollectDocument()); }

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

Document::TDocumentData CurrentDocument() { return Document::FromRecord(CollectDocument()); }

void ReadPlaFile(const QString& fileName) { AddDocument(Document::ReadDocument(fileName)); }

} // namespace Plafile
