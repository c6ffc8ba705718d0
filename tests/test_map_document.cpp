// The document being edited: what each operation changes, what it tells its observers, and the
// places labels take after an edit. Expected places are worked out by hand from the map's geometry:
// a circle of radius 150 around (278, 222), 0 at the top and clockwise; a line from x = 20 to 520
// at y = 300.

#include "Editing/MapDocument.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Document::TGene;
using Document::TMcs;
using Document::TSite;
using Editing::TMapDocument;
using Map::TLabelKind;
using Platform::TPoint;

// A 1000 bp circular plasmid with two sites, an MCS and a gene, every label at a place of its own.
Document::TDocumentData SmallMap()
{
    Document::TDocumentData data;
    data.Plasmid = {QStringLiteral("pTest"), QStringLiteral("1000"), false};
    data.Sites = {{QStringLiteral("EcoRI"), 250, false, {1, 2}}, {QStringLiteral("BamHI"), 600, true, {3, 4}}};
    data.Mcs = TMcs{QStringLiteral("MCS"), {QStringLiteral("EcoRI")}, 240, 260, false, {5, 6}};
    data.Genes = {{QStringLiteral("bla"), 100, 300, 0, 1, {7, 8}, {9, 10}}};
    return data;
}

// Every Changed signal's flags, in order.
std::vector<unsigned> ChangesOf(const QSignalSpy& spy)
{
    std::vector<unsigned> changes;
    for (const QList<QVariant>& arguments : spy)
        changes.push_back(arguments.at(0).value<Editing::TChanges>());
    return changes;
}

class MapDocumentTest : public testing::Test {
protected:
    void SetUp() override
    {
        Doc.Reset(SmallMap(), QByteArray("acgt"));
        Changed.clear();
    }

    TMapDocument Doc;
    QSignalSpy Changed{&Doc, &TMapDocument::Changed};
    QSignalSpy Moved{&Doc, &TMapDocument::LabelMoved};
};

TEST_F(MapDocumentTest, OpeningPutsTheSiteLabelsAtTheirDefaultPlacesAndKeepsTheOthers)
{
    // 250 of 1000 is a quarter turn: 200 pixels right of the centre; 600 lies 216 degrees round.
    EXPECT_EQ(Doc.Data().Sites[0].LabelPos, (TPoint{478, 222}));
    EXPECT_EQ(Doc.Data().Sites[1].LabelPos, (TPoint{160, 383}));
    EXPECT_EQ(Doc.Data().Mcs->BoxPos, (TPoint{5, 6}));
    EXPECT_EQ(Doc.Data().Genes[0].CircLabel, (TPoint{7, 8}));
    EXPECT_EQ(Doc.Sequence(), QByteArray("acgt"));
}

TEST_F(MapDocumentTest, EachEditTellsWhatItChangedAndAnEditThatChangesNothingTellsNothing)
{
    Doc.AddSite({QStringLiteral("PstI"), 700, false, {0, 0}});
    Doc.SetSite(2, Doc.Data().Sites[2]);
    Doc.SetNotes({QStringLiteral("A. Author"), QStringLiteral("today"), {QStringLiteral("a line")}});
    Doc.SetNotes(Doc.Data().Notes);
    Doc.SetMcs(Doc.Data().Mcs);
    Doc.SetMcs(std::nullopt);
    Doc.RemoveGene(0);
    Doc.SetPlasmid(Doc.Data().Plasmid);
    // With the MCS and the gene gone, an insert moves only the sites along the longer plasmid.
    Doc.InsertFragment(10, 5);
    EXPECT_EQ(ChangesOf(Changed), (std::vector<unsigned>{Editing::chSites, Editing::chNotes, Editing::chMcs,
                                                         Editing::chGenes, Editing::chPlasmid | Editing::chSites}));
    EXPECT_EQ(Moved.count(), 0);
}

TEST_F(MapDocumentTest, APlasmidAppliedPutsTheSitesAtTheirDefaultPlacesOnTheNewKindOfMap)
{
    Doc.MoveLabel({TLabelKind::lkSite, 1}, {30, 40});
    Doc.ApplyPlasmid({QStringLiteral("pTest"), QStringLiteral("1000"), true});
    EXPECT_TRUE(Doc.Linear());
    // 250 of 1000 on the line: x = 20 + 125, 50 pixels below it.
    EXPECT_EQ(Doc.Data().Sites[0].LabelPos, (TPoint{145, 350}));
    EXPECT_EQ(Doc.Data().Sites[1].LabelPos, (TPoint{30, 40})) << "a label the user moved is pinned there";
    EXPECT_EQ(Doc.Data().Mcs->BoxPos, (TPoint{5, 6})) << "the MCS box keeps its place";
    EXPECT_EQ(Doc.Data().Genes[0].LinLabel, (TPoint{9, 10})) << "so do the gene labels";
    EXPECT_EQ(Doc.Sequence(), QByteArray("acgt")) << "the bases stay with the length";

    Doc.SetPlasmid({QStringLiteral("pTest"), QStringLiteral("1200"), true});
    EXPECT_EQ(Doc.Sequence(), std::nullopt) << "another length has other bases";
}

TEST_F(MapDocumentTest, ADroppedLabelMovesAloneAndAGeneLabelOnlyOnTheKindOfMapShown)
{
    Doc.MoveLabel({TLabelKind::lkGene, 0}, {50, 60});
    Doc.MoveLabel({TLabelKind::lkMcs, 0}, {70, 80});
    EXPECT_EQ(Doc.Data().Genes[0].CircLabel, (TPoint{50, 60}));
    EXPECT_EQ(Doc.Data().Genes[0].LinLabel, (TPoint{9, 10}));
    EXPECT_EQ(Doc.Data().Mcs->BoxPos, (TPoint{70, 80}));
    ASSERT_EQ(Moved.count(), 2);
    EXPECT_EQ(Moved.at(0).at(0).value<Map::TLabelRef>(), (Map::TLabelRef{TLabelKind::lkGene, 0}));
    EXPECT_EQ(Changed.count(), 0);
}

TEST_F(MapDocumentTest, SitesAreRemovedByIndexInAnyOrder)
{
    Doc.AddSite({QStringLiteral("PstI"), 700, false, {0, 0}});
    Doc.RemoveSites({2, 0});
    ASSERT_EQ(Doc.Data().Sites.size(), 1u);
    EXPECT_EQ(Doc.Data().Sites[0].Name, QStringLiteral("BamHI"));
}

TEST_F(MapDocumentTest, AnInsertedFragmentMovesTheFeaturesAndDropsTheSequence)
{
    Doc.MoveLabel({TLabelKind::lkSite, 1}, {30, 40});
    Doc.InsertFragment(250, 1000);
    const Document::TDocumentData& data = Doc.Data();
    EXPECT_EQ(data.Plasmid.LengthText, QStringLiteral("2000"));
    EXPECT_EQ(data.Sites[0].Location, 250) << "a site at the insertion point stays";
    EXPECT_EQ(data.Sites[1].Location, 1600);
    // 250 of 2000 is an eighth of a turn: its default place. The label the user moved is pinned.
    EXPECT_EQ(data.Sites[0].LabelPos, (TPoint{419, 80}));
    EXPECT_EQ(data.Sites[1].LabelPos, (TPoint{30, 40}));
    EXPECT_EQ(data.Mcs->Start, 240);
    EXPECT_EQ(data.Mcs->End, 1260) << "an MCS over the point grows";
    EXPECT_EQ(data.Mcs->BoxPos, (TPoint{5, 6}));
    EXPECT_EQ(data.Genes[0].End, 1300);
    // The gene's middle, 700 of 2000, 50 pixels inside the circle; 50 above the line at x = 195.
    EXPECT_EQ(data.Genes[0].CircLabel, (TPoint{358, 280}));
    EXPECT_EQ(data.Genes[0].LinLabel, (TPoint{195, 250}));
    EXPECT_EQ(Doc.Sequence(), std::nullopt);
}

TEST_F(MapDocumentTest, ADeletedFragmentTakesTheFeaturesInsideIt)
{
    Doc.DeleteFragment(200, 400);
    const Document::TDocumentData& data = Doc.Data();
    EXPECT_EQ(data.Plasmid.LengthText, QStringLiteral("800"));
    ASSERT_EQ(data.Sites.size(), 1u);
    EXPECT_EQ(data.Sites[0].Location, 400);
    EXPECT_FALSE(data.Mcs.has_value()) << "the MCS lay inside the stretch";
    ASSERT_EQ(data.Genes.size(), 1u);
    EXPECT_EQ(data.Genes[0].Start, 100);
    EXPECT_EQ(data.Genes[0].End, 300) << "a gene before the stretch's end stays";
}

} // namespace
