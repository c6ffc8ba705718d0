#pragma once
// A label of a document: a site's or a gene's by its index in its list, or the MCS box. A gene's
// label is the one on the document's kind of map.

namespace Map {

enum class TLabelKind { lkSite, lkMcs, lkGene };

struct TLabelRef {
    TLabelKind Kind = TLabelKind::lkSite;
    // The index in the sites or genes; 0 for the MCS box.
    int Index = 0;
    bool operator==(const TLabelRef&) const = default;
};

} // namespace Map
