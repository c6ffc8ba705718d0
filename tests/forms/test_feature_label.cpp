// What the site and MCS labels share: leader figures drawn and erased with the inverting pen, the
// line's start at the label's centre, dragging a label on the map with the mouse, and measuring
// text in the map font.

#include "DocumentBuilder.h"
#include "ProgramFixture.h"
#include "TestPrinters.h"
#include "ViewLabels.h"

#include "Drawform/Drawform.h"
#include "Map/GeneStrokes.h"
#include "Map/Labels.h"
#include "Map/MapPainter.h"
#include "Map/PlacedLabels.h"
#include "Platform/Fonts.h"
#include "Platform/RasterCanvas.h"

#include <QLabel>

#include <vector>

using Map::TFigurePoints;
using Map::TLabelKind;
using Map::TLabelRef;
using Map::TLineKind;
using Map::TLineMode;
using Platform::TPoint;
using ViewLabels::Send;
using ViewLabels::SiteBounds;

namespace {

const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }

TPoint MapPoint(int position, int offset) { return Map::ScaleOf(Data()).At(position, offset); }

// Dark shapes over the backbone in black and grey, lying where genes would, so that figures are
// drawn across dark pixels as well as across the backbone.
void DrawDarkShapes(Platform::TCanvas& canvas, bool linear)
{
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
        Map::DrawBackboneArc(canvas, Map::ScaleOf(Data()), 500, 800, 4, Platform::clBlack, 2);
    }
}

struct TMcsSpan {
    int Start;
    int End;
};

// The MCS figure's points in the order DrawFeatureLine takes them, on the current map.
TFigurePoints McsPoints(TMcsSpan span, TPoint labelCentre)
{
    const int outer = PlasmidForm->Document.Linear() ? -10 : 10;
    return {MapPoint(span.Start, 0),
            MapPoint(span.Start, outer),
            MapPoint(span.End, 0),
            MapPoint(span.End, outer),
            labelCentre,
            MapPoint((span.Start + span.End) / 2, outer),
            TPoint{}};
}

TFigurePoints SitePoints(int location, TPoint labelCentre)
{
    return {labelCentre, MapPoint(location, 10), MapPoint(location, 0), TPoint{}, TPoint{}, TPoint{}, TPoint{}};
}

void DrawFigure(QImage& picture, TLineMode mode, const TFigurePoints& points, TLineKind kind)
{
    Platform::TRasterCanvas canvas(picture);
    Map::DrawFeatureLine(canvas, mode, points, kind, PlasmidForm->Document.Linear());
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

// Where a site's label and line lie: the label's corner and the line's three points as the view
// draws them from the label's bounds.
struct TSitePoints {
    QRect Bounds;
    TPoint LabelPos;
    TPoint LabelCentre;
    TPoint SiteOuter;
    TPoint SiteBase;
    friend bool operator==(const TSitePoints&, const TSitePoints&) = default;
};

TSitePoints PointsOf(int site)
{
    const QRect bounds = SiteBounds(site);
    const TFigurePoints figure = Map::LeaderFigure(Data(), {TLabelKind::lkSite, site}, bounds).value().Points;
    return {bounds, Data().Sites.at(static_cast<std::size_t>(site)).LabelPos, figure[0], figure[1], figure[2]};
}

class FeatureLabelTest : public ProgramTest {
protected:
    // A defined plasmid of the kind and its picture with dark shapes over it.
    QImage PreparedMap(bool linear)
    {
        DefinePlasmid(QStringLiteral("pFig"), 1000, linear);
        QImage picture = MapBitmap();
        Platform::TRasterCanvas canvas(picture);
        DrawDarkShapes(canvas, linear);
        return picture;
    }

    // The picture after the operations under test must be what a full redraw of the same document
    // draws.
    void ExpectFreshRedrawPicture(const QString& name)
    {
        const QImage picture = MapBitmap();
        PlasmidForm->Image1->Redraw();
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
        QImage picture = PreparedMap(c.Linear);
        const QImage before = picture;
        const TFigurePoints points = PointsFor(c);

        DrawFigure(picture, TLineMode::lmDraw, points, c.Kind);
        ExpectOnlyInverted(before, picture);
        DrawFigure(picture, TLineMode::lmErase, points, c.Kind);
        EXPECT_TRUE(SameImage(picture, before, QStringLiteral("draw-erase-%1").arg(QLatin1String(c.Name))));
    }
}

TEST_F(FeatureLabelTest, BothModesPaintTheSamePixels)
{
    for (const TFigureCase& c : FigureCases) {
        SCOPED_TRACE(c.Name);
        QImage erasedFirst = PreparedMap(c.Linear);
        const TFigurePoints points = PointsFor(c);
        DrawFigure(erasedFirst, TLineMode::lmErase, points, c.Kind);

        QImage drawn = PreparedMap(c.Linear);
        DrawFigure(drawn, TLineMode::lmDraw, points, c.Kind);
        EXPECT_TRUE(SameImage(drawn, erasedFirst, QStringLiteral("modes-%1").arg(QLatin1String(c.Name))));
    }
}

TEST_F(FeatureLabelTest, CrossingFiguresEraseInAnyOrder)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        QImage picture = PreparedMap(linear);
        const QImage before = picture;
        std::vector<const TFigureCase*> figures;
        for (const TFigureCase& c : FigureCases)
            if (c.Linear == linear)
                figures.push_back(&c);
        ASSERT_GE(figures.size(), 3u);

        for (const TFigureCase* c : figures)
            DrawFigure(picture, TLineMode::lmDraw, PointsFor(*c), c->Kind);
        // Erasing all but the first, in another order, leaves the first figure alone on the map.
        for (std::size_t i = figures.size() - 1; i >= 1; --i)
            DrawFigure(picture, TLineMode::lmErase, PointsFor(*figures[i]), figures[i]->Kind);
        QImage firstAlone = PreparedMap(linear);
        DrawFigure(firstAlone, TLineMode::lmDraw, PointsFor(*figures[0]), figures[0]->Kind);
        EXPECT_TRUE(SameImage(picture, firstAlone, QStringLiteral("crossing-first-alone")));

        DrawFigure(picture, TLineMode::lmErase, PointsFor(*figures[0]), figures[0]->Kind);
        EXPECT_TRUE(SameImage(picture, before, QStringLiteral("crossing-all-erased")));
    }
}

TEST_F(FeatureLabelTest, SiteFigureAtPositionZeroRunsDownToTheBackbone)
{
    DefinePlasmid(QStringLiteral("pFig"), 1000, false);
    QImage picture = MapBitmap(); // no dark shapes: only the backbone
    const TFigurePoints points = SitePoints(0, {400, 31});
    EXPECT_EQ(points[1], (TPoint{278, 62}));
    EXPECT_EQ(points[2], (TPoint{278, 72}));
    DrawFigure(picture, TLineMode::lmDraw, points, TLineKind::lkSite);
    for (int y = 62; y < 72; ++y)
        EXPECT_EQ(picture.pixel(278, y) & 0xFFFFFFu, 0u) << "stroke pixel 278," << y;
    // The last point is left out, so the backbone pixel under it stays black rather than inverted.
    EXPECT_EQ(picture.pixel(278, 72) & 0xFFFFFFu, 0u);
    EXPECT_EQ(picture.pixel(278, 73) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(picture.pixel(400, 31) & 0xFFFFFFu, 0u) << "the line starts at the label centre";
}

TEST_F(FeatureLabelTest, TheLineStartsAtTheLabelsCentreWithHalvesRoundedToEven)
{
    DefinePlasmid(QStringLiteral("pAnchor"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("EcoRI"), 100);
    DocumentBuilder::AddMcs(300, 400, {QStringLiteral("SmaI")});
    struct TCase {
        int Width;
        int Height;
        TPoint Centre;
    };
    // Bounds at the picture point (100, 100).
    const TCase cases[] = {
        {41, 18, {120, 109}}, {43, 18, {122, 109}}, {40, 17, {120, 108}},
        {40, 19, {120, 110}}, {1, 1, {100, 100}},   {3, 3, {102, 102}},
    };
    for (const TLabelRef label : {TLabelRef{TLabelKind::lkSite, 0}, TLabelRef{TLabelKind::lkMcs, 0}}) {
        const std::size_t centre = label.Kind == TLabelKind::lkSite ? 0 : 4;
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(label.Kind) << ": " << c.Width << " x " << c.Height);
            EXPECT_EQ(Map::LeaderFigure(Data(), label, QRect(100, 100, c.Width, c.Height)).value().Points[centre], c.Centre);
        }
        EXPECT_EQ(Map::LeaderFigure(Data(), label, QRect(-30, -27, 20, 10)).value().Points[centre], (TPoint{-20, -22}));
    }
}

TEST_F(FeatureLabelTest, PressAndReleaseWithoutMovingChangesNothing)
{
    for (const bool linear : {false, true}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << (linear ? "linear" : "circular") << " button " << button);
            PlasmidForm->ClearAll();
            DefinePlasmid(QStringLiteral("pPress"), 1000, linear);
            DocumentBuilder::AddSite(QStringLiteral("EcoRI"), 250);
            DocumentBuilder::AddSite(QStringLiteral("PstI"), 260);
            const QImage before = MapBitmap();
            const TSitePoints points = PointsOf(0);

            const QPoint at = SiteBounds(0).topLeft() + QPoint(4, 5);
            Send(QEvent::MouseButtonPress, at, button, button);
            Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);

            EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("press-release")));
            EXPECT_EQ(PointsOf(0), points);
        }
    }
}

TEST_F(FeatureLabelTest, TheFigureIsErasedWhileTheLabelIsHeld)
{
    DefinePlasmid(QStringLiteral("pHeld"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("HindIII"), 100);
    QImage expected = MapBitmap();
    const TSitePoints points = PointsOf(0);
    DrawFigure(expected, TLineMode::lmErase, SitePoints(100, points.LabelCentre), TLineKind::lkSite);

    const QPoint grip = SiteBounds(0).topLeft() + QPoint(3, 3);
    Send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(SameImage(MapBitmap(), expected, QStringLiteral("held-no-figure")));
    Send(QEvent::MouseMove, grip + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(SameImage(MapBitmap(), expected, QStringLiteral("moving-no-figure")));
    Send(QEvent::MouseButtonRelease, grip + QPoint(20, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(MapBitmap() == expected) << "the figure is drawn again at the drop";
}

TEST_F(FeatureLabelTest, DraggingMovesOnlyTheLabelEndOfTheLine)
{
    for (const bool linear : {false, true}) {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            SCOPED_TRACE(testing::Message() << (linear ? "linear" : "circular") << " button " << button);
            PlasmidForm->ClearAll();
            DefinePlasmid(QStringLiteral("pDrag"), 1000, linear);
            DocumentBuilder::AddSite(QStringLiteral("BamHI"), 400);
            DocumentBuilder::AddSite(QStringLiteral("SalI"), 420);
            const TSitePoints before = PointsOf(0);
            const TSitePoints otherBefore = PointsOf(1);
            const QImage pictureBefore = MapBitmap();
            const QPoint grip = before.Bounds.topLeft() + QPoint(6, 4);

            Send(QEvent::MouseButtonPress, grip, button, button);
            Send(QEvent::MouseMove, grip + QPoint(15, -7), Qt::NoButton, button);
            Send(QEvent::MouseMove, grip + QPoint(-60, 35), Qt::NoButton, button);
            Send(QEvent::MouseButtonRelease, grip + QPoint(-60, 35), button, Qt::NoButton);

            const TSitePoints after = PointsOf(0);
            EXPECT_EQ(after.Bounds, before.Bounds.translated(-60, 35));
            EXPECT_EQ(after.LabelPos, (TPoint{before.LabelPos.x - 60, before.LabelPos.y + 35}));
            EXPECT_EQ(after.LabelCentre, (TPoint{before.LabelCentre.x - 60, before.LabelCentre.y + 35}));
            EXPECT_EQ(after.SiteOuter, before.SiteOuter);
            EXPECT_EQ(after.SiteBase, before.SiteBase);
            EXPECT_EQ(PointsOf(1), otherBefore);
            EXPECT_FALSE(MapBitmap() == pictureBefore) << "the line follows the label";
            ExpectFreshRedrawPicture(QStringLiteral("after-drag"));
            EXPECT_EQ(PointsOf(0), after) << "the redraw keeps the dragged place";
        }
    }
}

TEST_F(FeatureLabelTest, ASecondButtonDuringADragStartsNoSecondDrag)
{
    DefinePlasmid(QStringLiteral("pTwo"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("XbaI"), 150);
    const QPoint start = SiteBounds(0).topLeft();
    const QPoint grip = start + QPoint(5, 5);

    const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
    Send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, grip + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonPress, grip + QPoint(10, 10), Qt::RightButton, both);
    Send(QEvent::MouseMove, grip + QPoint(30, 25), Qt::NoButton, both);
    Send(QEvent::MouseButtonRelease, grip + QPoint(30, 25), Qt::RightButton, Qt::LeftButton);
    Send(QEvent::MouseMove, grip + QPoint(50, 40), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, grip + QPoint(50, 40), Qt::LeftButton, Qt::NoButton);

    // The first release dropped the label; the held button moved it no further.
    EXPECT_EQ(SiteBounds(0).topLeft(), start + QPoint(30, 25));
    EXPECT_EQ(PointsOf(0).LabelPos, (TPoint{start.x() + 30, start.y() + 25}));
    ExpectFreshRedrawPicture(QStringLiteral("two-buttons"));

    // The label can be dragged again afterwards.
    const QPoint before = SiteBounds(0).topLeft();
    ViewLabels::Drag({TLabelKind::lkSite, 0}, {-8, 0});
    EXPECT_EQ(SiteBounds(0).topLeft(), before + QPoint(-8, 0));
    EXPECT_EQ(PointsOf(0).LabelPos, (TPoint{before.x() - 8, before.y()}));
    ExpectFreshRedrawPicture(QStringLiteral("two-buttons-again"));
}

TEST_F(FeatureLabelTest, LabelsAreMeasuredInTheMapFont)
{
    const QFont start = PlasmidForm->Image1->MapFont();
    const QString text = QStringLiteral("BamHI 396");
    const int small = Map::TextWidth(start, text);
    EXPECT_GT(small, 30);
    EXPECT_EQ(Map::TextWidth(start, QString()), 0);
    EXPECT_GT(Map::TextWidth(start, QStringLiteral(" ")), 0) << "a blank has a width";

    // The label on the map follows the map font.
    DefinePlasmid(QStringLiteral("pFont"), 1000, false);
    DocumentBuilder::AddSite(QStringLiteral("BamHI"), 396, true);
    EXPECT_EQ(SiteBounds(0).width(), small);
    PlasmidForm->Image1->SetMapFont(Platform::MakeFont(QStringLiteral("Arial"), 24, true));
    EXPECT_GT(SiteBounds(0).width(), small + small / 2);
    PlasmidForm->Image1->SetMapFont(Platform::MakeFont(QStringLiteral("Arial"), 12, false));
    EXPECT_LT(SiteBounds(0).width(), small) << "regular is narrower than bold";
}

TEST_F(FeatureLabelTest, MarkupIsMeasuredAsPlainText)
{
    const QFont font = PlasmidForm->Image1->MapFont();
    const int letter = Map::TextWidth(font, QStringLiteral("W"));
    // As markup this would be one bold W; as the text it is, it is eight characters wide.
    EXPECT_GT(Map::TextWidth(font, QStringLiteral("<b>W</b>")), 2 * letter);
}

// Labels were once Qt labels, and maps were laid out by the sizes those took; the measure without
// widgets keeps those sizes, so that maps keep their look.
TEST_F(FeatureLabelTest, LabelSizesAreThoseOfQtLabels)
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
