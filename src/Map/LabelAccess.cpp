#include "Map/LabelAccess.h"

namespace Map {

using Document::TDocumentData;
using Document::TLabelHold;

namespace {

// Where the document keeps a label: its feature's name, its place, and its hold (a site's) or its
// pin (the MCS box's, a gene label's on the kind of map shown).
struct TLabelFields {
    const QString& Name;
    TPoint& Place;
    TLabelHold* Hold = nullptr;
    bool* Pinned = nullptr;
};

TLabelFields FieldsOf(TDocumentData& document, TLabelRef label)
{
    const auto at = static_cast<std::size_t>(label.Index);
    switch (label.Kind) {
    case TLabelKind::lkSite: {
        Document::TSite& site = document.Sites.at(at);
        return {site.Name, site.LabelPos, &site.Hold};
    }
    case TLabelKind::lkMcs: {
        Document::TMcs& mcs = document.Mcs.value();
        return {mcs.Caption, mcs.BoxPos, nullptr, &mcs.Pinned};
    }
    case TLabelKind::lkGene:
        break;
    }
    Document::TGene& gene = document.Genes.at(at);
    const bool linear = document.Plasmid.Linear;
    return {gene.Name, linear ? gene.LinLabel : gene.CircLabel, nullptr, linear ? &gene.LinPinned : &gene.CircPinned};
}

// Only read: the fields of a document that is not to change.
TLabelFields FieldsOf(const TDocumentData& document, TLabelRef label)
{
    return FieldsOf(const_cast<TDocumentData&>(document), label);
}

int CountOf(const TDocumentData& document, TLabelKind kind)
{
    switch (kind) {
    case TLabelKind::lkSite:
        return static_cast<int>(document.Sites.size());
    case TLabelKind::lkMcs:
        return document.Mcs ? 1 : 0;
    case TLabelKind::lkGene:
        break;
    }
    return static_cast<int>(document.Genes.size());
}

constexpr TLabelKind DrawingOrder[] = {TLabelKind::lkSite, TLabelKind::lkMcs, TLabelKind::lkGene};

} // namespace

std::vector<TLabelRef> LabelsInDrawingOrder(const TDocumentData& document)
{
    std::vector<TLabelRef> labels;
    labels.reserve(document.Sites.size() + document.Genes.size() + 1);
    for (const TLabelKind kind : DrawingOrder)
        for (int i = 0; i < CountOf(document, kind); ++i)
            labels.push_back({kind, i});
    return labels;
}

int DrawingSlot(const TDocumentData& document, TLabelRef label)
{
    int slot = label.Index;
    for (const TLabelKind kind : DrawingOrder) {
        if (kind == label.Kind)
            break;
        slot += CountOf(document, kind);
    }
    return slot;
}

bool HasLabel(const TDocumentData& document, TLabelRef label)
{
    return label.Index >= 0 && label.Index < CountOf(document, label.Kind);
}

QString LabelName(const TDocumentData& document, TLabelRef label) { return FieldsOf(document, label).Name; }

TPoint LabelPlace(const TDocumentData& document, TLabelRef label) { return FieldsOf(document, label).Place; }

TLabelHold LabelHold(const TDocumentData& document, TLabelRef label)
{
    const TLabelFields fields = FieldsOf(document, label);
    if (fields.Hold)
        return *fields.Hold;
    return *fields.Pinned ? TLabelHold::Pinned : TLabelHold::Free;
}

bool IsPinned(const TDocumentData& document, TLabelRef label)
{
    return HasLabel(document, label) && LabelHold(document, label) == TLabelHold::Pinned;
}

void PutLabel(TDocumentData& document, TLabelRef label, TPoint place, TLabelHold hold)
{
    const TLabelFields fields = FieldsOf(document, label);
    fields.Place = place;
    if (fields.Hold)
        *fields.Hold = hold;
    else
        *fields.Pinned = hold == TLabelHold::Pinned;
}

int UnpinAllLabels(TDocumentData& document)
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
