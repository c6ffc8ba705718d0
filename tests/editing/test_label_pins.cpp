// What a label is, whatever its kind, and pinned labels and kept places: a drag pins a label where
// it was dropped, Unpin all takes every pin away and leaves the labels where they are, opening a map
// puts only free site labels at their default places, and the map file keeps all of it.

#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Editing/MapDocument.h"
#include "Map/DefaultPlaces.h"
#include "Map/LabelAccess.h"
#include "TestFiles.h"
#include "TestOutput.h"
#include "TestPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Document::TDocumentData;
using Document::TLabelHold;
using Map::TLabelKind;
using Map::TLabelRef;
using Platform::TPoint;

// Three sites at positions 0, 250 and 500 of 1000 bp, an MCS and two genes; every label somewhere
// that no default place is.
TDocumentData Map(bool linear)
{
    TDocumentData document;
    document.Plasmid = {QStringLiteral("pPin"), QStringLiteral("1000"), linear};
    document.Sites = {{.Name = QStringLiteral("A"), .Location = 0, .LabelPos = {1, 2}},
        {.Name = QStringLiteral("B"), .Location = 250, .LabelPos = {3, 4}},
        {.Name = QStringLiteral("C"), .Location = 500, .LabelPos = {5, 6}}};
    document.Mcs = Document::TMcs {.Names = {QStringLiteral("EcoRI")}, .Start = 10, .End = 40, .BoxPos = {7, 8}};
    document.Genes = {
        {.Name = QStringLiteral("g"), .Start = 100, .End = 300, .CircLabel = {9, 10}, .LinLabel = {11, 12}},
        {.Name = QStringLiteral("h"), .Start = 600, .End = 900, .CircLabel = {13, 14}, .LinLabel = {15, 16}}};
    return document;
}

TEST(LabelPins, ADroppedLabelIsPinnedWhereItWasDropped)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        Editing::TMapDocument map;
        map.Reset(Map(linear));
        TDocumentData expected = map.Data();
        map.MoveLabel({TLabelKind::lkSite, 1}, {100, 200});
        map.MoveLabel({TLabelKind::lkMcs, 0}, {300, 20});
        map.MoveLabel({TLabelKind::lkGene, 0}, {40, 50});
        TDocumentData document = map.Data();

        expected.Sites[1].LabelPos = {100, 200};
        expected.Sites[1].Hold = TLabelHold::Pinned;
        expected.Mcs->BoxPos = {300, 20};
        expected.Mcs->Pinned = true;
        // A gene label's place only on the kind of map shown.
        (linear ? expected.Genes[0].LinLabel : expected.Genes[0].CircLabel) = {40, 50};
        (linear ? expected.Genes[0].LinPinned : expected.Genes[0].CircPinned) = true;
        EXPECT_EQ(document, expected);

        for (const TLabelRef label :
            {TLabelRef {TLabelKind::lkSite, 1}, TLabelRef {TLabelKind::lkMcs, 0}, TLabelRef {TLabelKind::lkGene, 0}})
            EXPECT_TRUE(Map::IsPinned(document, label));
        for (const TLabelRef label : {TLabelRef {TLabelKind::lkSite, 0}, TLabelRef {TLabelKind::lkGene, 1}})
            EXPECT_FALSE(Map::IsPinned(document, label));
        document.Plasmid.Linear = !linear;
        EXPECT_FALSE(Map::IsPinned(document, {TLabelKind::lkGene, 0})) << "a pin on the other kind of map";
    }
}

TEST(LabelPins, EveryKindOfLabelIsFoundNamedAndPutThroughOneAccount)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        TDocumentData document = Map(linear);
        const std::vector<TLabelRef> order = Map::LabelsInDrawingOrder(document);
        const std::vector<TLabelRef> expected {{TLabelKind::lkSite, 0}, {TLabelKind::lkSite, 1}, {TLabelKind::lkSite, 2},
            {TLabelKind::lkMcs, 0}, {TLabelKind::lkGene, 0}, {TLabelKind::lkGene, 1}};
        ASSERT_EQ(order, expected);
        for (int slot = 0; slot < static_cast<int>(order.size()); ++slot)
            EXPECT_EQ(Map::DrawingSlot(document, order[static_cast<std::size_t>(slot)]), slot);
        for (const TLabelRef absent : {TLabelRef {TLabelKind::lkSite, 3}, TLabelRef {TLabelKind::lkMcs, 1},
                 TLabelRef {TLabelKind::lkGene, -1}})
            EXPECT_FALSE(Map::HasLabel(document, absent));

        const QStringList names {"A", "B", "C", "MCS", "g", "h"};
        const std::vector<TPoint> places {{1, 2}, {3, 4}, {5, 6}, {7, 8}, linear ? TPoint {11, 12} : TPoint {9, 10},
            linear ? TPoint {15, 16} : TPoint {13, 14}};
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(Map::LabelName(document, order[i]), names[static_cast<qsizetype>(i)]);
            EXPECT_EQ(Map::LabelPlace(document, order[i]), places[i]);
        }

        // Placed by Arrange: a site label keeps the hold; the MCS box and a gene label are free.
        for (const TLabelRef label : order)
            Map::PutLabel(document, label, {100, 100}, TLabelHold::Kept);
        EXPECT_EQ(Map::LabelHold(document, {TLabelKind::lkSite, 0}), TLabelHold::Kept);
        EXPECT_EQ(Map::LabelHold(document, {TLabelKind::lkMcs, 0}), TLabelHold::Free);
        EXPECT_EQ(Map::LabelHold(document, {TLabelKind::lkGene, 1}), TLabelHold::Free);
        const Document::TGene& gene = document.Genes[1];
        EXPECT_EQ(linear ? gene.CircLabel : gene.LinLabel, (linear ? TPoint {13, 14} : TPoint {15, 16}))
            << "the place on the other kind of map stays";

        document.Mcs.reset();
        EXPECT_FALSE(Map::HasLabel(document, {TLabelKind::lkMcs, 0}));
        EXPECT_EQ(Map::DrawingSlot(document, {TLabelKind::lkGene, 0}), 3) << "the genes follow the sites at once";
    }
}

TEST(LabelPins, UnpinAllTakesEveryPinAndLeavesTheLabelsWhereTheyAre)
{
    TDocumentData document = Map(false);
    document.Sites[0].Hold = TLabelHold::Pinned;
    document.Sites[1].Hold = TLabelHold::Kept;
    document.Mcs->Pinned = true;
    document.Genes[0].CircPinned = true;
    document.Genes[1].LinPinned = true;
    const TDocumentData before = document;

    EXPECT_EQ(Map::UnpinAllLabels(document), 4);
    TDocumentData expected = before;
    expected.Sites[0].Hold = TLabelHold::Kept;
    expected.Mcs->Pinned = false;
    expected.Genes[0].CircPinned = false;
    expected.Genes[1].LinPinned = false;
    EXPECT_EQ(document, expected);
    EXPECT_EQ(Map::UnpinAllLabels(document), 0);
}

TEST(LabelPins, OpeningAMapPutsOnlyFreeSiteLabelsAtTheirDefaultPlaces)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        TDocumentData document = Map(linear);
        document.Sites[1].Hold = TLabelHold::Kept;
        document.Sites[2].Hold = TLabelHold::Pinned;
        Map::PlaceSitesAtDefaults(document);
        // Position 0, 50 pixels out: above the circle's top, or below the bar's left end.
        EXPECT_EQ(document.Sites[0].LabelPos, (linear ? TPoint {20, 350} : TPoint {278, 22}));
        EXPECT_EQ(document.Sites[1].LabelPos, (TPoint {3, 4}));
        EXPECT_EQ(document.Sites[2].LabelPos, (TPoint {5, 6}));
    }
}

TEST(LabelPins, TheMapFileKeepsPinsAndPlacesAndRefusesADamagedBlock)
{
    TDocumentData document = Map(false);
    document.Sites[0].Hold = TLabelHold::Pinned;
    document.Sites[2].Hold = TLabelHold::Kept;
    document.Mcs->Pinned = true;
    // One gene pinned on the other kind of map only, one on both.
    document.Genes[0].LinPinned = true;
    document.Genes[1].CircPinned = true;
    document.Genes[1].LinPinned = true;
    const QString file = QDir(TestOutputDir()).filePath(QStringLiteral("pins.pla"));
    Document::WriteDocument(file, Document::ToRecord(document));

    TDocumentData opened = Document::FromRecord(Document::ReadDocument(file));
    Map::PlaceSitesAtDefaults(opened);
    TDocumentData expected = document;
    expected.Sites[1].LabelPos = {478, 222}; // position 250 of 1000, 200 pixels right of the centre
    EXPECT_EQ(opened, expected);

    QByteArray bytes = FileBytes(file);
    bytes[bytes.size() - 1] = static_cast<char>(bytes[bytes.size() - 1] ^ 1);
    WriteFileBytes(file, bytes);
    try {
        Document::ReadDocument(file);
        ADD_FAILURE() << "a damaged block was read";
    } catch (const Document::EInOutError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Damaged map file: the extension block's checksum does not match"));
    }
}

} // namespace
