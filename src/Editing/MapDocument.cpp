#include "Editing/MapDocument.h"

#include "Document/DocumentRecord.h"
#include "Document/FragmentEdits.h"
#include "Document/MapFile.h"
#include "Map/DefaultPlaces.h"
#include "Map/MapPainter.h"
#include "Platform/Numbers.h"

#include <algorithm>

namespace Editing {

using Document::TGene;
using Document::TSite;
using Document::TSpan;

void TMapDocument::Reset(TDocumentData data, std::optional<QByteArray> sequence)
{
    FData = std::move(data);
    FSequence = std::move(sequence);
    Map::PlaceSitesAtDefaults(FData);
    emit Changed(chEverything);
}

void TMapDocument::Open(const QString& fileName) { Reset(Document::FromRecord(Document::ReadDocument(fileName))); }

void TMapDocument::Save(const QString& fileName) const { Document::WriteDocument(fileName, Document::ToRecord(FData)); }

void TMapDocument::SetPlasmid(const Document::TPlasmid& plasmid)
{
    if (plasmid == FData.Plasmid)
        return;
    if (plasmid.Length() != FData.Plasmid.Length())
        FSequence.reset();
    FData.Plasmid = plasmid;
    emit Changed(chPlasmid);
}

void TMapDocument::ApplyPlasmid(const Document::TPlasmid& plasmid)
{
    if (plasmid.Length() != FData.Plasmid.Length())
        FSequence.reset();
    FData.Plasmid = plasmid;
    PutSitesAtDefaults();
    emit Changed(chPlasmid | chSites);
}

void TMapDocument::SetNotes(const Document::TNotes& notes)
{
    if (notes == FData.Notes)
        return;
    FData.Notes = notes;
    emit Changed(chNotes);
}

void TMapDocument::AddSite(const TSite& site)
{
    FData.Sites.push_back(site);
    emit Changed(chSites);
}

void TMapDocument::SetSite(int index, const TSite& site)
{
    if (FData.Sites.at(static_cast<std::size_t>(index)) == site)
        return;
    FData.Sites.at(static_cast<std::size_t>(index)) = site;
    emit Changed(chSites);
}

void TMapDocument::RemoveSites(const std::vector<int>& indices)
{
    std::vector<int> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto index = sorted.rbegin(); index != sorted.rend(); ++index)
        FData.Sites.erase(FData.Sites.begin() + *index);
    emit Changed(chSites);
}

void TMapDocument::SetSites(std::vector<TSite> sites)
{
    FData.Sites = std::move(sites);
    emit Changed(chSites);
}

void TMapDocument::SetMcs(std::optional<Document::TMcs> mcs)
{
    if (mcs == FData.Mcs)
        return;
    FData.Mcs = std::move(mcs);
    emit Changed(chMcs);
}

void TMapDocument::AddGene(const TGene& gene)
{
    FData.Genes.push_back(gene);
    emit Changed(chGenes);
}

void TMapDocument::SetGene(int index, const TGene& gene)
{
    if (FData.Genes.at(static_cast<std::size_t>(index)) == gene)
        return;
    FData.Genes.at(static_cast<std::size_t>(index)) = gene;
    emit Changed(chGenes);
}

void TMapDocument::RemoveGene(int index)
{
    FData.Genes.erase(FData.Genes.begin() + index);
    emit Changed(chGenes);
}

void TMapDocument::MoveLabel(TLabelRef label, TPoint place)
{
    switch (label.Kind) {
    case TLabelKind::lkSite:
        FData.Sites.at(static_cast<std::size_t>(label.Index)).LabelPos = place;
        break;
    case TLabelKind::lkMcs:
        FData.Mcs.value().BoxPos = place;
        break;
    case TLabelKind::lkGene: {
        TGene& gene = FData.Genes.at(static_cast<std::size_t>(label.Index));
        (FData.Plasmid.Linear ? gene.LinLabel : gene.CircLabel) = place;
        break;
    }
    }
    emit LabelMoved(label);
}

void TMapDocument::PutSitesAtDefaults() { Map::PlaceSitesAtDefaults(FData); }

void TMapDocument::SetLength(int length)
{
    // Every feature's new places are worked out from the new length.
    FData.Plasmid.LengthText = QString::number(length);
    FSequence.reset();
}

namespace {

void PutGeneLabelsAtDefaults(TGene& gene, int length)
{
    const Map::TGeneLabelPlaces places = Map::DefaultGeneLabelPlaces(length, gene.Start, gene.End);
    gene.CircLabel = places.Circ;
    gene.LinLabel = places.Lin;
}

void Take(TGene& gene, TSpan span)
{
    gene.Start = Platform::Wrap16(span.Start);
    gene.End = Platform::Wrap16(span.End);
}

} // namespace

void TMapDocument::InsertFragment(int start, int length)
{
    SetLength(Length() + length);
    for (TSite& site : FData.Sites)
        site.Location = Platform::Wrap16(Document::SiteAfterInsert(site.Location, start, length));
    if (FData.Mcs) {
        const TSpan moved = Document::McsAfterInsert({FData.Mcs->Start, FData.Mcs->End}, start, length);
        FData.Mcs->Start = Platform::Wrap16(moved.Start);
        FData.Mcs->End = Platform::Wrap16(moved.End);
    }
    for (TGene& gene : FData.Genes) {
        Take(gene, Document::GeneAfterInsert({gene.Start, gene.End}, start, length));
        PutGeneLabelsAtDefaults(gene, Length());
    }
    PutSitesAtDefaults();
    emit Changed(chPlasmid | chSites | chMcs | chGenes);
}

void TMapDocument::DeleteFragment(int start, int end)
{
    SetLength(Length() - (end - start));
    std::erase_if(FData.Sites, [&](TSite& site) {
        const std::optional<int> kept = Document::SiteAfterDelete(site.Location, start, end);
        if (kept)
            site.Location = Platform::Wrap16(*kept);
        return !kept;
    });
    if (FData.Mcs) {
        const std::optional<TSpan> kept = Document::McsAfterDelete({FData.Mcs->Start, FData.Mcs->End}, start, end);
        if (kept) {
            FData.Mcs->Start = Platform::Wrap16(kept->Start);
            FData.Mcs->End = Platform::Wrap16(kept->End);
        } else {
            FData.Mcs.reset();
        }
    }
    std::erase_if(FData.Genes, [&](TGene& gene) {
        const std::optional<TSpan> kept = Document::GeneAfterDelete({gene.Start, gene.End}, start, end);
        if (kept) {
            Take(gene, *kept);
            PutGeneLabelsAtDefaults(gene, Length());
        }
        return !kept;
    });
    PutSitesAtDefaults();
    emit Changed(chPlasmid | chSites | chMcs | chGenes);
}

} // namespace Editing
