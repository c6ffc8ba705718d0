#pragma once
// A label of a document: a site's or a gene's by its index in its list, or the MCS box.

#include <cstdint>

namespace Map {

enum class TLabelKind : std::uint8_t { Site, Mcs, Gene };

struct TLabelRef {
    TLabelKind Kind = TLabelKind::Site;
    // The index in the sites or genes; 0 for the MCS box.
    int Index = 0;
    bool operator==(const TLabelRef&) const = default;
};

} // namespace Map
