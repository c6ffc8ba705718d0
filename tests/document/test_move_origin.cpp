// Set origin on the document alone: where each site, the MCS and each gene lie once another position
// is 0, which genes then run through 0, the ends that land on the new origin, the bases of an
// imported record, and the positions that are refused. Expected positions are worked out by hand.

#include "Document/MoveOrigin.h"
#include "DocumentPrinters.h"

#include <gtest/gtest.h>

namespace {

using Document::TCourse;
using Document::TSpan;

constexpr int Length = 5000;

TEST(MoveOrigin, SitesMoveBackRoundTheCircle)
{
    struct TCase {
        int Location, Origin, Expected;
    };
    const TCase cases[] = {
        {1500, 1200, 300},
        {1000, 1200, 4800}, // before the new origin: round the circle
        {1200, 1200, 0},
        {0, 1200, 3800},
        {5000, 1200, 3800}, // the length is position 0 too
        {4999, 4999, 0},
        {300, 5000, 300},
        {300, 0, 300},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Document::SiteAfterOriginMove(c.Location, Length, c.Origin), c.Expected)
            << c.Location << " with origin " << c.Origin;
}

TEST(MoveOrigin, TheMcsCoversTheSameBasesThroughTheNewOriginOrNot)
{
    struct TCase {
        const char* What;
        TSpan Mcs;
        int Origin;
        TSpan Expected;
    };
    const TCase cases[] = {
        {"an ordinary MCS moves back", {100, 300}, 50, {50, 250}},
        {"the new origin inside it: through 0", {1000, 1400}, 1200, {4800, 200}},
        {"through 0 and still", {4900, 100}, 50, {4850, 50}},
        {"through 0 no more", {4900, 100}, 4000, {900, 1100}},
        {"its end on the new origin lies at the length", {4900, 100}, 100, {4800, 5000}},
        {"its start on the new origin lies at 0", {1200, 1500}, 1200, {0, 300}},
        {"over the whole plasmid: stays", {0, 5000}, 1200, {0, 5000}},
        {"of no length", {300, 300}, 100, {200, 200}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Document::McsAfterOriginMove(c.Mcs, Length, c.Origin), c.Expected) << c.What;
}

TEST(MoveOrigin, GenesKeepTheirWayAndBecomeOrCeaseToBeGenesThroughPositionZero)
{
    struct TCase {
        const char* What;
        TCourse Gene;
        int Origin;
        TCourse Expected;
    };
    const TCase cases[] = {
        {"forward, moves back", {1500, 2000}, 1200, {300, 800}},
        {"backwards, moves back", {2000, 1500}, 1200, {800, 300}},
        {"forward over the new origin", {1000, 1400}, 1200, {4800, 200, true}},
        {"backwards over the new origin", {1400, 1000}, 1200, {200, 4800, true}},
        {"forward through 0, no more", {4800, 200, true}, 1200, {3600, 4000}},
        {"backwards through 0, no more", {200, 4800, true}, 1200, {4000, 3600}},
        {"forward through 0, still", {4800, 200, true}, 100, {4700, 100, true}},
        {"backwards through 0, still", {200, 4800, true}, 100, {100, 4700, true}},
        {"forward, its end on the new origin", {200, 1200}, 1200, {4000, 5000}},
        {"backwards, its start on the new origin", {1200, 200}, 1200, {5000, 4000}},
        {"forward, its start on the new origin", {1200, 1500}, 1200, {0, 300}},
        {"backwards, its end on the new origin", {1500, 1200}, 1200, {300, 0}},
        {"through 0, its end on the new origin", {4800, 200, true}, 200, {4600, 5000}},
        {"through 0, its start on the new origin", {4800, 200, true}, 4800, {0, 400}},
        {"over the whole plasmid, forward", {0, 5000}, 1200, {0, 5000}},
        {"over the whole plasmid, backwards", {5000, 0}, 1200, {5000, 0}},
        {"origin 0", {4800, 200, true}, 0, {4800, 200, true}},
        {"origin at the length", {200, 4800, true}, 5000, {200, 4800, true}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Document::CourseAfterOriginMove(c.Gene, Length, c.Origin), c.Expected) << c.What;
}

// Every gene and MCS on a small plasmid, and every origin: each covers the same bases, runs the same
// way, never lies through 0 with an empty piece, and the origin set back gives it again.
TEST(MoveOrigin, EveryFeatureCoversTheSameBasesAndComesBackWhenTheOriginIsSetBack)
{
    constexpr int length = 12;
    const auto onCircle = [](int position) { return ((position % length) + length) % length; };
    for (int start = 0; start <= length; ++start)
        for (int end = 0; end <= length; ++end)
            for (const bool through : {false, true}) {
                // A gene through 0 with an end on it has an empty piece; that is another gene.
                const bool emptyPiece = through && (std::min(start, end) == 0 || std::max(start, end) == length);
                if (start == end || emptyPiece)
                    continue;
                const TCourse gene{start, end, through};
                const TCourse unbroken = Document::UnbrokenCourse(gene, length);
                for (int origin = 1; origin < length; ++origin) {
                    SCOPED_TRACE(testing::Message() << start << " -> " << end << (through ? " through 0" : "")
                                                    << ", origin " << origin);
                    const TCourse moved = Document::CourseAfterOriginMove(gene, length, origin);
                    const TCourse movedUnbroken = Document::UnbrokenCourse(moved, length);
                    EXPECT_EQ(Document::RunsForward(moved), Document::RunsForward(gene));
                    EXPECT_EQ(Document::CoveredLength(moved, length), Document::CoveredLength(gene, length));
                    if (Document::CoveredLength(gene, length) < length) {
                        EXPECT_EQ(onCircle(movedUnbroken.Start), onCircle(unbroken.Start - origin));
                        EXPECT_EQ(onCircle(movedUnbroken.End), onCircle(unbroken.End - origin));
                    }
                    for (const int position : {moved.Start, moved.End}) {
                        EXPECT_GE(position, 0);
                        EXPECT_LE(position, length);
                        EXPECT_FALSE(moved.ThroughOrigin && (position == 0 || position == length)) << "an empty piece";
                    }
                    EXPECT_EQ(Document::CourseAfterOriginMove(moved, length, length - origin), gene);
                    // An MCS through 0 is one whose end lies before its start.
                    if (!through && !(start > end && (start == length || end == 0))) {
                        const TSpan mcs{start, end};
                        const TSpan movedMcs = Document::McsAfterOriginMove(mcs, length, origin);
                        EXPECT_EQ(Document::McsAfterOriginMove(movedMcs, length, length - origin), mcs);
                    }
                }
            }
}

TEST(MoveOrigin, TheBasesAfterTheNewOriginComeFirst)
{
    EXPECT_EQ(Document::BasesAfterOriginMove("acgtt", 2), QByteArray("gttac"));
    EXPECT_EQ(Document::BasesAfterOriginMove("acgtt", 0), QByteArray("acgtt"));
    EXPECT_EQ(Document::BasesAfterOriginMove("acgtt", 5), QByteArray("acgtt"));
    EXPECT_EQ(Document::BasesAfterOriginMove(Document::BasesAfterOriginMove("acgtt", 2), 3), QByteArray("acgtt"));
}

Document::TDocumentData MapOf(int length)
{
    Document::TDocumentData document;
    document.Plasmid = {QStringLiteral("pOri"), QString::number(length), false};
    document.Sites = {{QStringLiteral("EcoRI"), 1500, false, {1, 2}}, {QStringLiteral("NotI"), 5000, false, {3, 4}}};
    document.Mcs = Document::TMcs{QStringLiteral("MCS"), {QStringLiteral("EcoRI")}, 1000, 1400, false, {5, 6}};
    document.Genes = {{QStringLiteral("bla"), 4800, 200, 0, 1, {7, 8}, {9, 10}},
                      {QStringLiteral("rop"), 1400, 1000, 3, 2, {11, 12}, {13, 14}}};
    document.Genes[0].ThroughOrigin = true;
    return document;
}

TEST(MoveOrigin, TheDocumentsFeaturesMoveInTheirOrderAndTheirLabelsStay)
{
    Document::TDocumentData document = MapOf(Length);
    Document::MoveOrigin(document, 1200);
    Document::TDocumentData expected = MapOf(Length);
    expected.Sites[0].Location = 300;
    expected.Sites[1].Location = 3800;
    expected.Mcs->Start = 4800;
    expected.Mcs->End = 200;
    expected.Genes[0].Start = 3600;
    expected.Genes[0].End = 4000;
    expected.Genes[0].ThroughOrigin = false;
    expected.Genes[1].Start = 200;
    expected.Genes[1].End = 4800;
    expected.Genes[1].ThroughOrigin = true;
    EXPECT_EQ(document, expected);

    // Set back, the map is as it was, but for the site at the length: it lies on position 0.
    Document::MoveOrigin(document, Length - 1200);
    Document::TDocumentData back = MapOf(Length);
    back.Sites[1].Location = 0;
    EXPECT_EQ(document, back);
}

TEST(MoveOrigin, OriginZeroOrTheLengthChangesNothing)
{
    Document::TDocumentData document = MapOf(Length);
    // A gene through 0 with an empty piece, as a file may hold it, is left as it is too.
    document.Genes.push_back({QStringLiteral("odd"), 4800, 0, 0, 1, {}, {}});
    document.Genes.back().ThroughOrigin = true;
    const Document::TDocumentData before = document;
    for (const int origin : {0, Length}) {
        Document::MoveOrigin(document, origin);
        EXPECT_EQ(document, before) << origin;
    }
    Document::TDocumentData none = MapOf(Length);
    none.Plasmid.LengthText.clear();
    const Document::TDocumentData undefined = none;
    Document::MoveOrigin(none, 1200);
    EXPECT_EQ(none, undefined) << "no plasmid, nothing to turn";
}

TEST(MoveOrigin, PositionsOutsideThePlasmidAreRefused)
{
    struct TCase {
        int Length, Position;
        std::optional<QString> Refusal;
    };
    const TCase cases[] = {
        {5000, 0, std::nullopt},
        {5000, 5000, std::nullopt},
        {5000, 1200, std::nullopt},
        {5000, -1, QStringLiteral("No negative values allowed")},
        {5000, 5001, QStringLiteral("Position exceeds plasmidlength")},
        {5000, 2147483647, QStringLiteral("Position exceeds plasmidlength")},
        {0, 10, QStringLiteral("Invalid plasmid length.")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Document::OriginRefusal(c.Length, c.Position), c.Refusal) << c.Position << " of " << c.Length;
}

} // namespace
