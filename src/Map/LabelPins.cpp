#include "Map/LabelPins.h"

namespace Map {

using Document::TLabelHold;

void PinLabel(Document::TDocumentData& document, TLabelRef label, TPoint pictureCorner)
{
    switch (label.Kind) {
    case TLabelKind::lkSite: {
        Document::TSite& site = document.Sites.at(static_cast<std::size_t>(label.Index));
        site.LabelPos = pictureCorner;
        site.Hold = TLabelHold::Pinned;
        return;
    }
    case TLabelKind::lkMcs:
        document.Mcs.value().BoxPos = pictureCorner;
        document.Mcs->Pinned = true;
        return;
    case TLabelKind::lkGene: {
        Document::TGene& gene = document.Genes.at(static_cast<std::size_t>(label.Index));
        if (document.Plasmid.Linear) {
            gene.LinLabel = pictureCorner;
            gene.LinPinned = true;
        } else {
            gene.CircLabel = pictureCorner;
            gene.CircPinned = true;
        }
        return;
    }
    }
}

bool IsPinned(const Document::TDocumentData& document, TLabelRef label)
{
    switch (label.Kind) {
    case TLabelKind::lkSite:
        return document.Sites.at(static_cast<std::size_t>(label.Index)).Hold == TLabelHold::Pinned;
    case TLabelKind::lkMcs:
        return document.Mcs && document.Mcs->Pinned;
    case TLabelKind::lkGene: {
        const Document::TGene& gene = document.Genes.at(static_cast<std::size_t>(label.Index));
        return document.Plasmid.Linear ? gene.LinPinned : gene.CircPinned;
    }
    }
    return false;
}

int UnpinAllLabels(Document::TDocumentData& document)
{
    int unpinned = 0;
    const auto unpin = [&unpinned](bool& pinned) {
        unpinned += pinned ? 1 : 0;
        pinned = false;
    };
    for (Document::TSite& site : document.Sites)
        if (site.Hold == TLabelHold::Pinned) {
            site.Hold = TLabelHold::Kept;
            ++unpinned;
        }
    if (document.Mcs)
        unpin(document.Mcs->Pinned);
    for (Document::TGene& gene : document.Genes) {
        unpin(gene.CircPinned);
        unpin(gene.LinPinned);
    }
    return unpinned;
}

} // namespace Map
