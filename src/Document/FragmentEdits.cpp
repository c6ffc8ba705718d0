#include "Document/FragmentEdits.h"

#include <algorithm>

namespace Document {

namespace {

constexpr int MaxPosition = 32767;

// The highest position any feature takes after the insertion.
int HighestPositionAfterInsert(const TDocumentData& document, int start, int length)
{
    int highest = 0;
    for (const TSite& site : document.Sites)
        highest = std::max<int>(highest, SiteAfterInsert(site.Location, start, length));
    if (document.Mcs) {
        const TSpan moved = McsAfterInsert({document.Mcs->Start, document.Mcs->End}, start, length);
        highest = std::max<int>({highest, moved.Start, moved.End});
    }
    for (const TGene& gene : document.Genes) {
        const TSpan moved = GeneAfterInsert({gene.Start, gene.End}, start, length);
        highest = std::max<int>({highest, moved.Start, moved.End});
    }
    return highest;
}

} // namespace

int SiteAfterInsert(int location, int start, int length) { return location > start ? location + length : location; }

std::optional<int> SiteAfterDelete(int location, int start, int end)
{
    if (start <= location && location <= end)
        return std::nullopt;
    return location > end ? location - (end - start) : location;
}

TSpan McsAfterInsert(TSpan mcs, int start, int length)
{
    if (mcs.Start >= start)
        return {mcs.Start + length, mcs.End + length};
    if (mcs.End >= start)
        return {mcs.Start, mcs.End + length};
    return mcs;
}

std::optional<TSpan> McsAfterDelete(TSpan mcs, int start, int end)
{
    const int d = end - start;
    if (mcs.Start >= start && mcs.End <= end)
        return std::nullopt;
    if (mcs.Start >= end)
        return TSpan{mcs.Start - d, mcs.End - d};
    if (start <= mcs.End && mcs.End <= end)
        return TSpan{mcs.Start, start};
    if (start <= mcs.Start && mcs.Start <= end)
        return TSpan{start, mcs.End - d};
    if (mcs.Start < start && mcs.End > end)
        return TSpan{mcs.Start, mcs.End - d};
    return mcs;
}

TSpan GeneAfterInsert(TSpan gene, int start, int length)
{
    return {gene.Start >= start ? gene.Start + length : gene.Start,
            gene.End >= start ? gene.End + length : gene.End};
}

std::optional<TSpan> GeneAfterDelete(TSpan gene, int start, int end)
{
    const int lo = std::min(gene.Start, gene.End);
    const int hi = std::max(gene.Start, gene.End);
    if (start <= lo && hi <= end)
        return std::nullopt;
    if (hi < end)
        return gene;
    const int cut = end - start;
    return TSpan{std::max(0, gene.Start - cut), std::max(0, gene.End - cut)};
}

std::optional<TCourse> CourseAfterDelete(TCourse gene, int plasmidLength, int start, int end)
{
    if (!gene.ThroughOrigin) {
        const std::optional<TSpan> kept = GeneAfterDelete({gene.Start, gene.End}, start, end);
        return kept ? std::optional<TCourse>(TCourse{kept->Start, kept->End}) : std::nullopt;
    }
    const bool forward = RunsForward(gene);
    const auto ordinary = [forward](TSpan span) {
        return forward ? TCourse{span.Start, span.End} : TCourse{span.End, span.Start};
    };
    const std::optional<TSpan> upper = GeneAfterDelete({std::max(gene.Start, gene.End), plasmidLength}, start, end);
    const std::optional<TSpan> fromZero = GeneAfterDelete({0, std::min(gene.Start, gene.End)}, start, end);
    if (!upper && !fromZero)
        return std::nullopt;
    if (!upper)
        return ordinary(*fromZero);
    if (!fromZero)
        return ordinary(*upper);
    if (upper->Start <= fromZero->End)
        return ordinary({0, upper->End});
    return forward ? TCourse{upper->Start, fromZero->End, true} : TCourse{fromZero->End, upper->Start, true};
}

std::optional<QString> InsertRefusal(const TDocumentData& document, int start, int length)
{
    const int plasmidLength = document.Plasmid.Length();
    if (start < 0 || length < 0)
        return QStringLiteral("No negative values allowed");
    if (plasmidLength <= 0)
        return QStringLiteral("Invalid plasmid length.");
    if (start > plasmidLength)
        return QStringLiteral("Start exceeds plasmidlength");
    if (length > MaxPosition - plasmidLength || HighestPositionAfterInsert(document, start, length) > MaxPosition)
        return QStringLiteral("Invalid plasmid length.");
    return std::nullopt;
}

std::optional<QString> DeleteRefusal(int plasmidLength, int start, int end)
{
    if (start < 0 || end < 0)
        return QStringLiteral("No negative values allowed");
    if (plasmidLength <= 0)
        return QStringLiteral("Invalid plasmid length.");
    if (start > plasmidLength || end > plasmidLength)
        return QStringLiteral("Start or End exceeds plasmidlength");
    if (start > end)
        return QStringLiteral("Start must not be greater than End");
    if (plasmidLength - (end - start) < 1)
        return QStringLiteral("Invalid plasmid length.");
    return std::nullopt;
}

} // namespace Document
