#include "Map/DefaultPlaces.h"

#include "Document/GeneCourse.h"
#include "Platform/Numbers.h"

namespace Map {

namespace {

constexpr int GeneLabelOffset = -50;
// The middle of the 562-pixel-wide picture, and how far from it an MCS box goes.
constexpr int PictureMiddle = 281;
constexpr int McsBoxDistance = BaseRadius + 50;

// The old program's window kept the picture PictureTop pixels down.
TPoint Raised(TPoint point) { return {point.x, point.y - PictureTop}; }

} // namespace

TPoint SiteDefaultPlace(const TMapScale& scale, std::int16_t location) { return scale.At(location, 50); }

TGeneLabelPlaces DefaultGeneLabelPlaces(int length, int start, int end)
{
    const int circMiddle = start > end ? end + (start - end) / 2 : start + (end - start) / 2;
    // Not the same middle for a reverse gene of odd length: this one is rounded towards the start.
    const int linMiddle = start + (end - start) / 2;
    return {Raised(CircPointFor(length, circMiddle, GeneLabelOffset)),
            Raised(LinPointFor(length, linMiddle, GeneLabelOffset))};
}

TGeneLabelPlaces DefaultGeneLabelPlaces(int length, const Document::TGene& gene)
{
    const Document::TCourse course = Document::CourseOf(gene);
    if (!course.ThroughOrigin)
        return DefaultGeneLabelPlaces(length, gene.Start, gene.End);
    const Document::TCourse unbroken = Document::UnbrokenCourse(course, length);
    const Document::TCourse longer = Document::LongerPiece(Document::PiecesAroundOrigin(course, length));
    return {DefaultGeneLabelPlaces(length, unbroken.Start, unbroken.End).Circ,
            DefaultGeneLabelPlaces(length, longer.Start, longer.End).Lin};
}

int McsMiddle(int length, int start, int end)
{
    if (start > end) {
        // Through position 0: the middle lies d base pairs before position 0 or after it.
        const int d = length - start;
        return Platform::RoundHalfEven((end + d) / 2.0 - d);
    }
    return start + Platform::RoundHalfEven((end - start) / 2.0);
}

TPoint DefaultMcsBoxPlace(int length, int start, int end)
{
    TPoint place = CircPointFor(length, McsMiddle(length, start, end), 0);
    place.x = place.x < PictureMiddle ? PictureMiddle - McsBoxDistance : PictureMiddle + McsBoxDistance;
    return place;
}

TPoint DefaultLabelPlace(const Document::TDocumentData& document, const TMapScale& scale, TLabelRef label)
{
    switch (label.Kind) {
    case TLabelKind::lkSite:
        return SiteDefaultPlace(scale, document.Sites.at(static_cast<std::size_t>(label.Index)).Location);
    case TLabelKind::lkMcs:
        return DefaultMcsBoxPlace(scale.Length, document.Mcs.value().Start, document.Mcs->End);
    case TLabelKind::lkGene:
        break;
    }
    const TGeneLabelPlaces places = DefaultGeneLabelPlaces(scale.Length, document.Genes.at(static_cast<std::size_t>(label.Index)));
    return scale.Linear ? places.Lin : places.Circ;
}

void PlaceNewLabels(Document::TDocumentData& document)
{
    const int length = document.Plasmid.Length();
    for (Document::TGene& gene : document.Genes) {
        const TGeneLabelPlaces places = DefaultGeneLabelPlaces(length, gene);
        gene.CircLabel = places.Circ;
        gene.LinLabel = places.Lin;
    }
    if (document.Mcs)
        document.Mcs->BoxPos = DefaultMcsBoxPlace(length, document.Mcs->Start, document.Mcs->End);
}

void PlaceSitesAtDefaults(Document::TDocumentData& document)
{
    const TMapScale scale = ScaleOf(document);
    for (Document::TSite& site : document.Sites)
        if (site.Hold == Document::TLabelHold::Free)
            site.LabelPos = SiteDefaultPlace(scale, site.Location);
}

} // namespace Map
