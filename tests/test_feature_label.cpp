// What the site and MCS labels share: leader figures drawn and erased with the inverting pen,
// anchors from the label's bounds, dragging a label with the mouse, and measuring text in the map
// font.

#include "ProgramFixture.h"
#include "TestPrinters.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mapdraw/FeatureLabel.h"
#include "Map/GeneStrokes.h"
#include "Map/Labels.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/Controls.h"
#include "Sitedia/Sitedia.h"
#include "Trst/Trst.h"

#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QTest>

#include <vector>

using Mapdraw::TFeaturePoint;
using Map::TFigurePoints;
using Map::TLineKind;
using Map::TLineMode;
using Platform::TPoint;

namespace {

// Dark shapes over the backbone in black and grey, lying where genes would, so that figures are
// drawn across dark pixels as well as across the backbone.
void DrawDarkShapes(bool linear)
{
    Platform::TCanvas& canvas = Mapdraw::MapCanvas();
    canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
    canvas.Brush = {Platform::clGray, Platform::TBrushStyle::bsSolid};
    if (linear) {
        canvas.FillRect(60, 285, 250, 316);
        canvas.Brush.Color = Platform::clBlack;
        canvas.FillRect(300, 292, 480, 309);
    } else {
        canvas.FillRect(240, 55, 330, 95);
        canvas.Brush.Color = Platform::clBlack;
        canvas.FillRect(400, 120, 440, 260);
        Map::DrawBackboneArc(canvas, Mapdraw::CurrentScale(), 500, 800, 4, Platform::clBlack, 2);
    }
}

struct TMcsSpan {
    int Start;
    int End;
};

// The MCS figure's points in the order DrawFeatureLine takes them, on the current map.
TFigurePoints McsPoints(TMcsSpan span, TPoint labelCentre)
{
    const int outer = ParaDialog->IsLinear() ? -10 : 10;
    return {Mapdraw::MapPoint(span.Start, 0),
            Mapdraw::MapPoint(span.Start, outer),
            Mapdraw::MapPoint(span.End, 0),
            Mapdraw::MapPoint(span.End, outer),
            labelCentre,
            Mapdraw::MapPoint((span.Start + span.End) / 2, outer),
            TPoint{}};
}

TFigurePoints SitePoints(int location, TPoint labelCentre)
{
    return {labelCentre, Mapdraw::MapPoint(location, 10), Mapdraw::MapPoint(location, 0), TPoint{}, TPoint{},
            TPoint{}, TPoint{}};
}

// Every pixel is either as it was or exactly inverted, and some pixels changed.
void ExpectOnlyInverted(const QImage& before, const QImage& after)
{
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb b = before.pixel(x, y) & 0xFFFFFFu;
            const QRgb a = after.pixel(x, y) & 0xFFFFFFu;
            if (a == b)
                continue;
            ++changed;
            ASSERT_EQ(a, b ^ 0xFFFFFFu) << "pixel " << x << "," << y << " changed without being inverted";
        }
    EXPECT_GT(changed, 0) << "the figure drew nothing";
}

// A site made the way the map file reader and Undo All make one.
TRstSite* CreateSite(const QString& name, std::int16_t location)
{
    auto* site = new TRstSite(PlasmidForm->Client);
    site->SetShowLocation(false);
    site->SetLocation(location);
    site->SetSiteName(name);
    site->SetPoint(TFeaturePoint::fpSiteBase, SiteBasePoint(location));
    site->SetPoint(TFeaturePoint::fpLabelPos, SiteDefaultPlace(location));
    site->SetPoint(TFeaturePoint::fpSiteOuter, SiteOuterPoint(location));
    site->SetupLabel();
    site->DrawLine(Mapdraw::MapCanvas(), TLineMode::lmDraw);
    site->show();
    SiteDialog->LstSite->AddObject(site->GetSiteName(), site);
    return site;
}

struct TSitePoints {
    TPoint LabelPos;
    TPoint LabelCentre;
    TPoint SiteOuter;
    TPoint SiteBase;
    friend bool operator==(const TSitePoints&, const TSitePoints&) = default;
};

TSitePoints PointsOf(const TRstSite* site)
{
    return {site->GetPoint(TFeaturePoint::fpLabelPos), site->GetPoint(TFeaturePoint::fpLabelCentre),
            site->GetPoint(TFeaturePoint::fpSiteOuter), site->GetPoint(TFeaturePoint::fpSiteBase)};
}

// Mouse events on a label that is being dragged. The pointer is given relative to where the label
// was when the drag began, since the label moves under it.
class TDragPointer {
public:
    explicit TDragPointer(QWidget* label)
        : FLabel(label)
        , FOrigin(label->mapToGlobal(QPoint(0, 0)))
    {
    }

    void Send(QEvent::Type type, QPoint atStart, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        const QPointF global(FOrigin + atStart);
        QMouseEvent event(type, FLabel->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(FLabel, &event);
    }
    void Move(QPoint atStart, Qt::MouseButtons held) const
    {
        Send(QEvent::MouseMove, atStart, Qt::NoButton, held);
    }

private:
    QWidget* FLabel;
    QPoint FOrigin;
};

class FeatureLabelTest : public ProgramTest {
protected:
    // A defined plasmid of the kind, redrawn, with dark shapes over the map.
    void PrepareMap(bool linear)
    {
        DefinePlasmid(QStringLiteral("pFig"), 1000, linear);
        DrawDarkShapes(linear);
    }

    // The picture after the operations under test must be what a full redraw of the same document
    // draws.
    void ExpectFreshRedrawPicture(const QString& name)
    {
        const QImage picture = MapBitmap();
        GeneDialog->DrawGene();
        EXPECT_TRUE(SameImage(picture, MapBitmap(), name));
    }
};

struct TFigureCase {
    const char* Name;
    bool Linear;
    TLineKind Kind;
    TMcsSpan Span; // the site's location is Span.Start
    TPoint LabelCentre;
};

const TFigureCase FigureCases[] = {
    {"site-circular-top", false, TLineKind::lkSite, {0, 0}, {300, 40}},
    {"site-circular-across-shapes", false, TLineKind::lkSite, {250, 0}, {150, 200}},
    {"site-circular-far", false, TLineKind::lkSite, {640, 0}, {520, 20}},
    {"site-linear", true, TLineKind::lkSite, {300, 0}, {60, 360}},
    {"site-linear-end", true, TLineKind::lkSite, {1000, 0}, {400, 250}},
    {"mcs-circular", false, TLineKind::lkMcs, {100, 300}, {470, 80}},
    {"mcs-circular-across-zero", false, TLineKind::lkMcs, {900, 80}, {278, 10}},
    {"mcs-circular-whole-circle", false, TLineKind::lkMcs, {420, 420}, {60, 400}},
    {"mcs-linear", true, TLineKind::lkMcs, {100, 700}, {250, 200}},
    {"mcs-linear-reversed", true, TLineKind::lkMcs, {800, 200}, {250, 200}},
    {"mcs-linear-single-point", true, TLineKind::lkMcs, {500, 500}, {500, 250}},
};

TFigurePoints PointsFor(const TFigureCase& c)
{
    return c.Kind == TLineKind::lkSite ? SitePoints(c.Span.Start, c.LabelCentre) : McsPoints(c.Span, c.LabelCentre);
}

} // namespace

TEST_F(FeatureLabelTest, DrawingAFigureInvertsItsPixelsAndErasingRestoresThePicture)
{
    for (const TFigureCase& c : FigureCases) {
        SCOPED_TRACE(c.Name);
        PrepareMap(c.Linear);
        const QImage before = MapBitmap();
        const TFigurePoints points = PointsFor(c);

        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmDraw, points, c.Kind, ParaDialog->IsLinear());
        ExpectOnlyInverted(before, MapBitmap());
        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmErase, points, c.Kind, ParaDialog->IsLinear());
        EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("draw-erase-%1").arg(QLatin1String(c.Name))));
    }
}

TEST_F(FeatureLabelTest, BothModesPaintTheSamePixels)
{
    for (const TFigureCase& c : FigureCases) {
        SCOPED_TRACE(c.Name);
        PrepareMap(c.Linear);
        const TFigurePoints points = PointsFor(c);
        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmErase, points, c.Kind, ParaDialog->IsLinear());
        const QImage erasedFirst = MapBitmap();

        PrepareMap(c.Linear);
        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmDraw, points, c.Kind, ParaDialog->IsLinear());
        EXPECT_TRUE(SameImage(MapBitmap(), erasedFirst, QStringLiteral("modes-%1").arg(QLatin1String(c.Name))));
    }
}

TEST_F(FeatureLabelTest, CrossingFiguresEraseInAnyOrder)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        PrepareMap(linear);
        const QImage before = MapBitmap();
        std::vector<const TFigureCase*> figures;
        for (const TFigureCase& c : FigureCases)
            if (c.Linear == linear)
                figures.push_back(&c);
        ASSERT_GE(figures.size(), 3u);

        for (const TFigureCase* c : figures)
            Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmDraw, PointsFor(*c), c->Kind, ParaDialog->IsLinear());
        // Erasing all but the first, in another order, leaves the first figure alone on the map.
        for (std::size_t i = figures.size() - 1; i >= 1; --i)
            Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmErase, PointsFor(*figures[i]),
                                 figures[i]->Kind, ParaDialog->IsLinear());
        const QImage firstAlone = MapBitmap();
        PrepareMap(linear);
        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmDraw, PointsFor(*figures[0]), figures[0]->Kind, ParaDialog->IsLinear());
        EXPECT_TRUE(SameImage(firstAlone, MapBitmap(), QStringLiteral("crossing-first-alone")));

        Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmErase, PointsFor(*figures[0]), figures[0]->Kind, ParaDialog->IsLinear());
        EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("crossing-all-erased")));
    }
}

TEST_F(FeatureLabelTest, SiteFigureAtPositionZeroRunsDownToTheBackbone)
{
    PrepareMap(false);
    GeneDialog->DrawGene(); // no dark shapes: only the backbone
    const TFigurePoints points = SitePoints(0, {400, 31});
    EXPECT_EQ(points[1], (TPoint{278, 62}));
    EXPECT_EQ(points[2], (TPoint{278, 72}));
    Map::DrawFeatureLine(Mapdraw::MapCanvas(), TLineMode::lmDraw, points, TLineKind::lkSite, ParaDialog->IsLinear());
    const QImage picture = MapBitmap();
    for (int y = 62; y < 72; ++y)
        EXPECT_EQ(picture.pixel(278, y) & 0xFFFFFFu, 0u) << "stroke pixel 278," << y;
    // The last point is left out, so the backbone pixel under it stays black rather than inverted.
    EXPECT_EQ(picture.pixel(278, 72) & 0xFFFFFFu, 0u);
    EXPECT_EQ(picture.pixel(278, 73) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(picture.pixel(400, 31) & 0xFFFFFFu, 0u) << "the line starts at the label centre";
}

TEST_F(FeatureLabelTest, UpdateAnchorsTakesTheBoundsAndRoundsHalvesToEven)
{
    DefinePlasmid(QStringLiteral("pAnchor"), 1000, false);
    struct TCase {
        int Width;
        int Height;
        TPoint Centre;
    };
    // Left 100, Top 137 is the picture point (100, 100).
    const TCase cases[] = {
        {41, 18, {120, 109}}, {43, 18, {122, 109}}, {40, 17, {120, 108}},
        {40, 19, {120, 110}}, {1, 1, {100, 100}},   {3, 3, {102, 102}},
    };
    auto* site = new TRstSite(PlasmidForm->Client);
    Mapdraw::TFeatureLabel& label = *site;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        site->setGeometry(100, 137, c.Width, c.Height);
        label.UpdateAnchors();
        EXPECT_EQ(label.GetPoint(TFeaturePoint::fpLabelPos), (TPoint{100, 100}));
        EXPECT_EQ(label.GetPoint(TFeaturePoint::fpLabelCentre), c.Centre);
    }
    site->setGeometry(-30, 10, 20, 10);
    label.UpdateAnchors();
    EXPECT_EQ(label.GetPoint(TFeaturePoint::fpLabelPos), (TPoint{-30, -27}));
    EXPECT_EQ(label.GetPoint(TFeaturePoint::fpLabelCentre), (TPoint{-20, -22}));
    delete site;
}

TEST_F(FeatureLabelTest, PressAndReleaseWithoutMovingChangesNothing)
{
    for (const bool linear : {false, true}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << (linear ? "linear" : "circular") << " button " << button);
            DefinePlasmid(QStringLiteral("pPress"), 1000, linear);
            TRstSite* site = CreateSite(QStringLiteral("EcoRI"), 250);
            CreateSite(QStringLiteral("PstI"), 260);
            const QImage before = MapBitmap();
            const TSitePoints points = PointsOf(site);
            const QRect bounds = site->geometry();

            QTest::mousePress(site, button, Qt::NoModifier, QPoint(4, 5));
            QTest::mouseRelease(site, button, Qt::NoModifier, QPoint(4, 5));

            EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("press-release")));
            EXPECT_EQ(PointsOf(site), points);
            EXPECT_EQ(site->geometry(), bounds);
            SiteDialog->DeleteAll();
        }
    }
}

TEST_F(FeatureLabelTest, TheFigureIsErasedWhileTheLabelIsHeld)
{
    DefinePlasmid(QStringLiteral("pHeld"), 1000, false);
    TRstSite* site = CreateSite(QStringLiteral("HindIII"), 100);
    QImage expected = MapBitmap();
    Platform::TRasterCanvas withoutFigure(expected);
    site->DrawLine(withoutFigure, TLineMode::lmErase);

    const TDragPointer pointer(site);
    QTest::mousePress(site, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(SameImage(MapBitmap(), expected, QStringLiteral("held-no-figure")));
    pointer.Move(QPoint(23, 13), Qt::LeftButton);
    EXPECT_TRUE(SameImage(MapBitmap(), expected, QStringLiteral("moving-no-figure")));
    pointer.Send(QEvent::MouseButtonRelease, QPoint(23, 13), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(MapBitmap() == expected) << "the figure is drawn again at the drop";
}

TEST_F(FeatureLabelTest, DraggingMovesOnlyTheLabelEndOfTheLine)
{
    for (const bool linear : {false, true}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << (linear ? "linear" : "circular") << " button " << button);
            DefinePlasmid(QStringLiteral("pDrag"), 1000, linear);
            TRstSite* site = CreateSite(QStringLiteral("BamHI"), 400);
            TRstSite* other = CreateSite(QStringLiteral("SalI"), 420);
            const TSitePoints before = PointsOf(site);
            const TSitePoints otherBefore = PointsOf(other);
            const QImage pictureBefore = MapBitmap();
            const QPoint grip(6, 4);

            const TDragPointer pointer(site);
            QTest::mousePress(site, button, Qt::NoModifier, grip);
            pointer.Move(grip + QPoint(15, -7), button);
            pointer.Move(grip + QPoint(-60, 35), button);
            pointer.Send(QEvent::MouseButtonRelease, grip + QPoint(-60, 35), button, Qt::NoButton);

            const TSitePoints after = PointsOf(site);
            const TPoint shift{-60, 35};
            EXPECT_EQ(site->pos(), QPoint(before.LabelPos.x + shift.x, before.LabelPos.y + 37 + shift.y));
            EXPECT_EQ(after.LabelPos, (TPoint{before.LabelPos.x + shift.x, before.LabelPos.y + shift.y}));
            EXPECT_EQ(after.LabelCentre, (TPoint{before.LabelCentre.x + shift.x, before.LabelCentre.y + shift.y}));
            EXPECT_EQ(after.SiteOuter, before.SiteOuter);
            EXPECT_EQ(after.SiteBase, before.SiteBase);
            EXPECT_EQ(PointsOf(other), otherBefore);
            EXPECT_FALSE(MapBitmap() == pictureBefore) << "the line follows the label";
            ExpectFreshRedrawPicture(QStringLiteral("after-drag"));
            EXPECT_EQ(PointsOf(site), after) << "the redraw keeps the dragged place";
            SiteDialog->DeleteAll();
        }
    }
}

TEST_F(FeatureLabelTest, ASecondButtonDuringADragStartsNoSecondDrag)
{
    DefinePlasmid(QStringLiteral("pTwo"), 1000, false);
    TRstSite* site = CreateSite(QStringLiteral("XbaI"), 150);
    const QPoint grip(5, 5);

    const TDragPointer pointer(site);
    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    pointer.Send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    pointer.Move(grip + QPoint(10, 10), Qt::LeftButton);
    pointer.Send(QEvent::MouseButtonPress, grip + QPoint(10, 10), Qt::RightButton, both);
    pointer.Move(grip + QPoint(30, 25), both);
    pointer.Send(QEvent::MouseButtonRelease, grip + QPoint(30, 25), Qt::RightButton, Qt::LeftButton);
    pointer.Move(grip + QPoint(50, 40), Qt::LeftButton);
    pointer.Send(QEvent::MouseButtonRelease, grip + QPoint(50, 40), Qt::LeftButton, Qt::NoButton);

    const TSitePoints points = PointsOf(site);
    EXPECT_EQ(points.LabelPos, (TPoint{site->x(), site->y() - 37}));
    ExpectFreshRedrawPicture(QStringLiteral("two-buttons"));

    // The label can be dragged again afterwards.
    const QPoint before = site->pos();
    const TDragPointer again(site);
    again.Send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    again.Move(grip + QPoint(-8, 0), Qt::LeftButton);
    again.Send(QEvent::MouseButtonRelease, grip + QPoint(-8, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(site->pos(), before + QPoint(-8, 0));
    ExpectFreshRedrawPicture(QStringLiteral("two-buttons-again"));
}

TEST_F(FeatureLabelTest, MeasureTextUsesTheMapFontAtTheCall)
{
    const QString text = QStringLiteral("BamHI 396");
    const int small = Mapdraw::MeasureText(text);
    EXPECT_GT(small, 30);
    EXPECT_EQ(Mapdraw::MeasureText(QString()), 0);
    EXPECT_GT(Mapdraw::MeasureText(QStringLiteral(" ")), 0) << "a blank has a width";

    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 24, true);
    const int large = Mapdraw::MeasureText(text);
    EXPECT_GT(large, small + small / 2);
    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 12, false);
    EXPECT_LT(Mapdraw::MeasureText(text), small) << "regular is narrower than bold";
}

TEST_F(FeatureLabelTest, MeasureTextMeasuresMarkupAsPlainText)
{
    const int letter = Mapdraw::MeasureText(QStringLiteral("W"));
    // As markup this would be one bold W; as the text it is, it is eight characters wide.
    EXPECT_GT(Mapdraw::MeasureText(QStringLiteral("<b>W</b>")), 2 * letter);
}

// The painted map measures its labels without widgets; a label on the screen takes its size from Qt.
// Both must agree, or the painted map and the screen would place the MCS box and leader lines apart.
TEST_F(FeatureLabelTest, LabelSizesWithoutWidgetsAreThoseOfTheLabels)
{
    const QFont fonts[] = {Platform::MakeFont(QStringLiteral("Arial"), 12, true),
                           Platform::MakeFont(QStringLiteral("Arial"), 17, false)};
    const QString texts[] = {QString(), QStringLiteral("EcoRI "), QStringLiteral("KpnI\nSmaI\nXbaI"),
                             QStringLiteral("tab\there"), QStringLiteral("<b>W</b>")};
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            QLabel label;
            label.setFont(font);
            label.setTextFormat(Qt::PlainText);
            label.setMargin(0);
            label.setText(text);
            label.adjustSize();
            EXPECT_EQ(Map::TextBlockSize(font, text), label.size()) << text.toStdString();
            if (!text.isEmpty()) {
                EXPECT_EQ(Map::TextWidth(font, text), label.width()) << text.toStdString();
            }
        }
    }
}
