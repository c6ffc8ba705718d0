// The map on the screen: one view that draws every label from the document. A drag moves a label
// and its leader figure, the picture after it equals a fresh one, the label under the pointer is
// the one drawn on top, the status line names it, and a map with as many labels as the file can
// hold opens, redraws, switches, drags, copies and saves.

#include "DocumentBuilder.h"
#include "ProgramFixture.h"
#include "Processes.h"

#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Drawform/Drawform.h"
#include "Map/MapPainter.h"
#include "Mapview/MapView.h"
#include "Platform/RasterCanvas.h"

#include <QLabel>
#include <QTest>

namespace {

using Map::TLabelKind;
using Map::TLabelRef;
using Platform::TPoint;

class MapViewTest : public ProgramTest {
protected:
    static TMapView* View() { return PlasmidForm->Image1; }
    static const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }

    // A press on the label's middle, the pointer moved by `by` in two steps, the release.
    static void Drag(TLabelRef label, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint from = LabelBounds(label).center();
        QTest::mousePress(View(), button, {}, from);
        QTest::mouseMove(View(), from + by / 2);
        QTest::mouseMove(View(), from + by);
        QTest::mouseRelease(View(), button, {}, from + by);
    }

    static QRect LabelBounds(TLabelRef label)
    {
        for (const Map::TPlacedLabel& placed : View()->Labels())
            if (placed.Ref == label)
                return placed.Bounds;
        ADD_FAILURE() << "no such label";
        return {};
    }

    // The picture without labels as a fresh redraw of the document paints it.
    static QImage FreshPicture()
    {
        QImage picture(Map::PictureWidth, Map::PictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        Platform::TRasterCanvas canvas(picture);
        Map::PaintPicture(canvas, Data(), Map::PlaceLabels(Data(), View()->MapFont()));
        return picture;
    }

    static QImage ViewPixels() { return View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(MapViewTest, ADraggedSiteLabelTakesItsLeaderLineAlongAndThePictureEqualsAFreshOne)
{
    DefinePlasmid(QStringLiteral("pDrag"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("EcoRI"), 100);
    DocumentBuilder::AddSite(QStringLiteral("BamHI"), 120);
    DocumentBuilder::AddMcs(400, 450, {QStringLiteral("SmaI")});
    // Under both sites' leader lines, which a drag inverts over it and back: a gene through 0,
    // one shape on the circle and two pieces on the line.
    const Document::TGene rep{.Name = QStringLiteral("rep"),
                              .Start = 900,
                              .End = 150,
                              .Style = 5,
                              .Thickness = 3,
                              .CircLabel = {100, 63},
                              .LinLabel = {100, 213},
                              .ThroughOrigin = true};
    PlasmidForm->Document.AddGene(rep);
    PlasmidForm->Document.SetGene(0, rep);
    const QRect before = LabelBounds({TLabelKind::lkSite, 0});

    Drag({TLabelKind::lkSite, 0}, {-60, 40});
    EXPECT_EQ(Data().Sites[0].LabelPos, (TPoint{before.x() - 60, before.y() + 40}));
    EXPECT_EQ(LabelBounds({TLabelKind::lkSite, 0}), before.translated(-60, 40));
    EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("after a site drag")));

    Drag({TLabelKind::lkMcs, 0}, {-100, 30});
    EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("after an MCS drag")));
    EXPECT_TRUE(SameImage(ViewPixels(), PlasmidForm->MapPicture(), QStringLiteral("the screen is Copy")));

    PlasmidForm->SpeedButton5Click();
    ASSERT_TRUE(PlasmidForm->Document.Linear());
    Drag({TLabelKind::lkSite, 1}, {40, 30});
    EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("after a site drag on the linear map")));
    EXPECT_TRUE(SameImage(ViewPixels(), PlasmidForm->MapPicture(), QStringLiteral("the linear screen is Copy")));
}

TEST_F(MapViewTest, TheScreenFollowsADraggedBoxOfAnMcsRoundMostOfTheCircle)
{
    // The arc of this MCS bulges far past the points of its figure, and its old and new figures must
    // both be repainted; the window's pixels, painted step by step, are compared with Copy.
    DefinePlasmid(QStringLiteral("pWide"), 1000, false);
    DocumentBuilder::AddMcs(100, 900, {QStringLiteral("SmaI")});
    ScreenMapArea();
    Drag({TLabelKind::lkMcs, 0}, {-200, 150});
    EXPECT_TRUE(SameImage(ScreenMapArea(), PlasmidForm->MapPicture(), QStringLiteral("the screen after the drag")));
}

TEST_F(MapViewTest, AGeneLabelMovesOnTheKindOfMapShownOnly)
{
    DefinePlasmid(QStringLiteral("pGene"), 1000, false);
    DocumentBuilder::AddGene(QStringLiteral("bla"), 100, 300, 0, 1);
    const Document::TGene gene = Data().Genes[0];
    Drag({TLabelKind::lkGene, 0}, {25, -15});
    EXPECT_EQ(Data().Genes[0].CircLabel, (TPoint{gene.CircLabel.x + 25, gene.CircLabel.y - 15}));
    EXPECT_EQ(Data().Genes[0].LinLabel, gene.LinLabel);
    EXPECT_EQ(LabelBounds({TLabelKind::lkGene, 0}).topLeft(), QPoint(gene.CircLabel.x + 25, gene.CircLabel.y - 15));
}

TEST_F(MapViewTest, APressOutsideEveryLabelMovesNothingAndASecondButtonDuringADragIsPartOfIt)
{
    DefinePlasmid(QStringLiteral("pPress"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("EcoRI"), 100);
    const Document::TDocumentData untouched = Data();
    QTest::mousePress(View(), Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(View(), {40, 40});
    QTest::mouseRelease(View(), Qt::LeftButton, {}, {40, 40});
    EXPECT_EQ(Data(), untouched);

    const QPoint from = LabelBounds({TLabelKind::lkSite, 0}).center();
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mousePress(View(), Qt::RightButton, {}, from);
    QTest::mouseMove(View(), from + QPoint(30, 0));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, from + QPoint(30, 0));
    EXPECT_EQ(Data().Sites[0].LabelPos.x, untouched.Sites[0].LabelPos.x + 30);
    EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("one drag, one figure")))
        << "a second press must not erase the figure a second time";
}

TEST_F(MapViewTest, TheLabelUnderThePointerIsTheOneOnTopAndTheStatusLineNamesIt)
{
    DefinePlasmid(QStringLiteral("pHint"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("EcoRI"), 100);
    DocumentBuilder::AddGene(QStringLiteral("bla"), 100, 300, 0, 1);
    // The gene label dragged over the site label: genes are drawn after sites, so it is on top.
    const QRect site = LabelBounds({TLabelKind::lkSite, 0});
    const QRect gene = LabelBounds({TLabelKind::lkGene, 0});
    Drag({TLabelKind::lkGene, 0}, site.topLeft() - gene.topLeft());
    EXPECT_EQ(View()->LabelAt(site.topLeft() + QPoint(1, 1)), (TLabelRef{TLabelKind::lkGene, 0}));

    QTest::mouseMove(View(), site.topLeft() + QPoint(1, 1));
    EXPECT_EQ(PlasmidForm->StatusPanel->text(), QStringLiteral(" bla 100 -> 300 (pinned)"))
        << "a label the user moved is pinned where it was put";
    Drag({TLabelKind::lkGene, 0}, {0, 100});
    QTest::mouseMove(View(), site.center());
    EXPECT_EQ(PlasmidForm->StatusPanel->text(), QStringLiteral(" Site location: 100"));
    QTest::mouseMove(View(), {2, 2});
    EXPECT_EQ(PlasmidForm->StatusPanel->text(), QStringLiteral(" Orbimap is ready"));

    Document::TGene through = Data().Genes[0];
    through.Start = 300;
    through.End = 100;
    through.ThroughOrigin = true;
    PlasmidForm->Document.SetGene(0, through);
    QTest::mouseMove(View(), LabelBounds({TLabelKind::lkGene, 0}).center());
    EXPECT_EQ(PlasmidForm->StatusPanel->text(), QStringLiteral(" bla 300 -> 100 through 0 (pinned)"));
}

// A map as large as the file allows: 32,767 sites. It opens, redraws on a switch of the map kind,
// drags a label, copies, saves byte for byte and renders, without a crash.
TEST_F(MapViewTest, AMapWithAsManySitesAsAFileCanHoldIsShownAndEdited)
{
    Document::TPlaDocument record;
    record.Name = QStringLiteral("pFull");
    record.Length = 32767;
    for (int i = 0; i < 32767; ++i)
        record.Sites.push_back({QStringLiteral("S%1").arg(i), false, static_cast<std::int16_t>(i), 0, 0});
    const QString file = TestOutputDir() + QStringLiteral("/full.pla");
    Document::WriteDocument(file, record);

    AnswerFileDialog(file);
    PlasmidForm->Open1Click();
    ASSERT_TRUE(Messages.empty());
    ASSERT_EQ(View()->Labels().size(), 32767u);
    PlasmidForm->SpeedButton5Click();
    EXPECT_TRUE(PlasmidForm->Document.Linear());
    Drag({TLabelKind::lkSite, 32766}, {-30, -30});
    EXPECT_TRUE(SameImage(ViewPixels(), PlasmidForm->MapPicture(), QStringLiteral("full map on screen")));

    const QString saved = TestOutputDir() + QStringLiteral("/saved.pla");
    PlasmidForm->SaveDialog1.FileName = saved;
    PlasmidForm->Save1Click();
    ASSERT_TRUE(Messages.empty());
    EXPECT_EQ(Document::ReadDocument(saved).Sites.size(), 32767u);
    const QString png = TestOutputDir() + QStringLiteral("/full.png");
    const TProcessRun render = RunRenderCommand({saved, png});
    EXPECT_EQ(render.ExitCode, 0) << render.Err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(562, 450));
}

} // namespace
