// The MCS box on the map: its caption and size, its figure and how it is dragged.

#include "Drawform/Drawform.h"
#include "Map/Geometry.h"
#include "Map/Labels.h"
#include "Map/MapPainter.h"
#include "Map/PlacedLabels.h"
#include "Mapview/MapView.h"
#include "Mcsdia/Mcsdia.h"
#include "Platform/Controls.h"
#include "Platform/Fonts.h"
#include "Platform/Numbers.h"
#include "Platform/RasterCanvas.h"
#include "ProgramFixture.h"

#include <QCheckBox>
#include <QTest>
#include <cstring>

namespace {

using Map::TLabelKind;
using Map::TLineMode;
using Platform::TPoint;

// The points of the MCS figure, in their order.
enum TFigurePoint : std::size_t { StartBase, StartOuter, EndBase, EndOuter, LabelCentre, MidOuter };

class McsLabelTest : public ProgramTest {
protected:
    static const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }
    static TMapView* View() { return PlasmidForm->Image1; }

    // The document's MCS, made through the dialog's fields and Enter.
    static void DefineMcs(const QString& name, int start, int end)
    {
        MCSDialog->EdtName->SetText(name);
        MCSDialog->EdtStart->SetText(QString::number(start));
        MCSDialog->EdtEnd->SetText(QString::number(end));
        MCSDialog->EdtEnter(Platform::VK_RETURN);
        ASSERT_TRUE(Data().Mcs);
    }

    static void AddNames(const QStringList& names)
    {
        for (const QString& name : names) {
            MCSDialog->EdtName->SetText(name);
            MCSDialog->EdtEnter(Platform::VK_RETURN);
        }
    }

    // The MCS as a map file may bring it.
    static void SetMcs(std::int16_t start, std::int16_t end, bool show, const QString& caption = QStringLiteral("MCS"))
    {
        Document::TMcs mcs;
        mcs.Caption = caption;
        mcs.Names = {QStringLiteral("EcoRI")};
        mcs.Start = start;
        mcs.End = end;
        mcs.ShowStartEnd = show;
        mcs.BoxPos = {30, 40};
        PlasmidForm->Document.SetMcs(mcs);
    }

    // The MCS box as the map view draws it, in picture coordinates.
    static QRect Box()
    {
        for (const Map::TPlacedLabel& label : View()->Labels())
            if (label.Ref.Kind == TLabelKind::lkMcs)
                return label.Bounds;
        ADD_FAILURE() << "no MCS box on the map";
        return {};
    }
    static Map::TFigurePoints Figure() { return Map::LeaderFigure(Data(), {TLabelKind::lkMcs, 0}, Box()).value().Points; }

    // The figure alone on a blank picture, with the box far from the ring so that its leader line
    // crosses none of the probes.
    static QImage FigureAlone(QImage* blank = nullptr)
    {
        PlasmidForm->Document.MoveLabel({TLabelKind::lkMcs, 0}, {500, 363});
        QImage picture(Map::PictureWidth, Map::PictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        Platform::TRasterCanvas canvas(picture);
        const Map::TFigurePoints figure = Figure();
        Map::DrawFeatureLine(canvas, TLineMode::lmDraw, figure, Map::TLineKind::lkMcs, PlasmidForm->Document.Linear());
        const QImage drawn = picture.copy();
        if (blank) {
            Map::DrawFeatureLine(canvas, TLineMode::lmErase, figure, Map::TLineKind::lkMcs,
                                 PlasmidForm->Document.Linear());
            *blank = picture;
        }
        return drawn;
    }

    // The picture of the document as a full redraw paints it.
    static QImage FreshPicture()
    {
        QImage picture(Map::PictureWidth, Map::PictureHeight, QImage::Format_RGB32);
        picture.fill(Qt::white);
        Platform::TRasterCanvas canvas(picture);
        Map::PaintPicture(canvas, Data(), Map::PlaceLabels(Data(), View()->MapFont()));
        return picture;
    }

    // Presses the button at the point of the view, moves the pointer by the offset in a few steps,
    // as a hand does, and lets go.
    static void Drag(QPoint from, QPoint offset, Qt::MouseButton button)
    {
        QTest::mousePress(View(), button, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(View(), from + offset * step / 4);
        QTest::mouseRelease(View(), button, Qt::NoModifier, from + offset);
    }

    static bool Dark(const QImage& image, TPoint p) { return image.pixel(p.x, p.y) == 0xFF000000u; }
    // A dark pixel within the distance of the point (in x and y): where a ring or a slanted line of
    // pixels passes a point of the exact figure.
    static bool DarkNear(const QImage& image, TPoint p, int distance = 2)
    {
        for (int dy = -distance; dy <= distance; ++dy)
            for (int dx = -distance; dx <= distance; ++dx)
                if (Dark(image, {p.x + dx, p.y + dy}))
                    return true;
        return false;
    }
};

TEST_F(McsLabelTest, TheBoxIsBuiltFromItsFields)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    const QFont font = View()->MapFont();
    ASSERT_EQ(Platform::PointSizeOf(font), 9);
    for (const bool show : {false, true}) {
        SetMcs(10, 100, show);
        EXPECT_EQ(Map::McsTitle(*Data().Mcs), show ? QStringLiteral("MCS S:10 E:100") : QStringLiteral("MCS"));
        const QRect box = Box();
        const QSize names = Map::TextBlockSize(font, QStringLiteral("EcoRI"));
        EXPECT_EQ(box.topLeft(), QPoint(30, 40));
        EXPECT_EQ(box.height(), 2 * 9 + names.height() + 5);
        EXPECT_EQ(box.width(), show ? 9 * 14 - 10 : std::max(50, 2 * 9 + names.width()));
        EXPECT_EQ(Map::McsNamesPlace(font), QPoint(10, 18)) << "left 10, top 2 x 9 points";
        const TPoint centre{30 + Platform::RoundHalfEven(box.width() / 2.0),
                            40 + Platform::RoundHalfEven(box.height() / 2.0)};
        EXPECT_EQ(Figure()[LabelCentre], centre);
    }
}

// The box is drawn in the map font of the moment: a new font resizes it at once.
TEST_F(McsLabelTest, TheBoxFollowsTheMapFont)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    SetMcs(10, 100, false);
    const QSize before = Box().size();
    const QFont larger = Platform::MakeFont(QStringLiteral("Arial"), 20, false);
    View()->SetMapFont(larger);
    // 20 pixels are 15 points.
    const QSize names = Map::TextBlockSize(larger, QStringLiteral("EcoRI"));
    EXPECT_EQ(Box().height(), 2 * 15 + names.height() + 5);
    EXPECT_EQ(Box().width(), std::max(50, 2 * 15 + names.width()));
    EXPECT_NE(Box().size(), before);
}

TEST_F(McsLabelTest, WidthAndHeightFollowTheNamesAndTheCaption)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    struct TCase {
        bool show;
        const char* caption;
        int namesWidth;
        int expected;
    };
    // S = 9 for the 12-pixel map font.
    const TCase cases[] = {
        {false, "MCS", 20, 50},             // 38: raised to the minimum
        {false, "MCS", 31, 50},             // 49
        {false, "MCS", 32, 50},             // 50 exactly
        {false, "MCS", 33, 51},             // 51: above the minimum
        {true, "MCS", 10, 28},              // shown: no minimum, and 9 x 3 - 15 loses
        {true, "MCS S:10 E:100", 20, 116},  // caption estimate 9 x 14 - 10
        {true, "MCS S:10 E:100", 92, 116},  // 110 < 111: the estimate still wins
        {true, "MCS S:10 E:100", 93, 111},  // 111 is not more than 111: the label wins
        {true, "MCS S:10 E:100", 120, 138}, // wide names
        {false, "MCS S:10 E:100", 20, 50},  // hidden: the caption does not count
    };
    for (const TCase& c : cases) {
        const QSize size = Map::McsBoxSizeFor(View()->MapFont(), QSize(c.namesWidth, 28), c.show,
                                              static_cast<int>(std::strlen(c.caption)));
        EXPECT_EQ(size.width(), c.expected) << c.caption << " " << c.namesWidth << " shown " << c.show;
        EXPECT_EQ(size.height(), 18 + 28 + 5);
    }
}

// A file may name its MCS otherwise; the box counts no more than 20 characters of its title.
TEST_F(McsLabelTest, TheWidthCountsTwentyCharactersOfTheTitle)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    const std::pair<const char*, int> cases[] = {
        {"Polylinker", 9 * 20 - 10}, // "Polylinker S:10 E:100", 21 characters
        {"Polylinke", 9 * 20 - 10},  // 20
        {"Polylink", 9 * 19 - 10},   // 19
    };
    for (const auto& [caption, width] : cases) {
        SetMcs(10, 100, true, QString::fromLatin1(caption));
        EXPECT_EQ(Box().width(), width) << caption;
    }
}

TEST_F(McsLabelTest, TheCentreOfAnOddBoxRoundsHalvesToEven)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    SetMcs(10, 100, false);
    const std::pair<int, int> cases[] = {{50, 25}, {51, 26}, {52, 26}, {53, 26}, {55, 28}};
    for (const auto& [size, offset] : cases) {
        const auto figure = Map::LeaderFigure(Data(), {TLabelKind::lkMcs, 0}, QRect(100, 100, size, size));
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->Points[LabelCentre], (TPoint{100 + offset, 100 + offset})) << size;
    }
}

TEST_F(McsLabelTest, TheArcRunsClockwiseFromStartToEnd)
{
    struct TCase {
        const char* name;
        std::int16_t start;
        std::int16_t end;
        bool top;    // position 0, at (278, 62)
        bool right;  // position 100, at (438, 222)
        bool bottom; // position 200, at (278, 382)
        bool left;   // position 300, at (118, 222)
        bool ticks;  // equal ends draw one tick twice, which inverts it back
    };
    const TCase cases[] = {
        {"50 to 350", 50, 350, false, true, true, true, true},
        {"350 to 50, through 0", 350, 50, true, false, false, false, true},
        {"150 to 250", 150, 250, false, false, true, false, true},
        {"equal ends: the whole circle", 120, 120, true, true, true, true, false},
    };
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    for (const TCase& c : cases) {
        SetMcs(c.start, c.end, false);
        QImage erased;
        const QImage drawn = FigureAlone(&erased);
        EXPECT_EQ(DarkNear(drawn, {278, 62}), c.top) << c.name;
        EXPECT_EQ(DarkNear(drawn, {438, 222}), c.right) << c.name;
        EXPECT_EQ(DarkNear(drawn, {278, 382}), c.bottom) << c.name;
        EXPECT_EQ(DarkNear(drawn, {118, 222}), c.left) << c.name;
        // The ticks join the arc's ends to the backbone.
        const Map::TFigurePoints figure = Figure();
        const TPoint startBase = figure[StartBase];
        const TPoint startOuter = figure[StartOuter];
        const TPoint tickMiddle{(startBase.x + startOuter.x) / 2, (startBase.y + startOuter.y) / 2};
        EXPECT_EQ(DarkNear(drawn, tickMiddle, 1), c.ticks) << c.name;
        EXPECT_EQ(Dark(drawn, startBase), c.ticks) << c.name;

        QImage blank(drawn.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_TRUE(SameImage(erased, blank, QStringLiteral("mcs-arc-erased"))) << c.name;
    }
}

TEST_F(McsLabelTest, OnALinearMapTheFigureIsABracketAboveTheBar)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, true);
    SetMcs(100, 300, false);
    const QImage drawn = FigureAlone();
    // x of 100 is 145, of 200 is 270, of 300 is 395; the bracket runs at y = 290.
    EXPECT_TRUE(Dark(drawn, {145, 300}));
    EXPECT_TRUE(Dark(drawn, {145, 295}));
    EXPECT_TRUE(Dark(drawn, {200, 290}));
    EXPECT_TRUE(Dark(drawn, {300, 290}));
    EXPECT_TRUE(Dark(drawn, {395, 295}));
    EXPECT_FALSE(Dark(drawn, {395, 300})) << "the bracket's last point is left out";
    EXPECT_FALSE(Dark(drawn, {100, 290}));
    EXPECT_FALSE(Dark(drawn, {420, 290}));
    EXPECT_FALSE(Dark(drawn, {270, 310})) << "nothing below the bar";
}

TEST_F(McsLabelTest, DraggingMovesOnlyTheLeaderLinesStartAndMatchesARedraw)
{
    for (const bool linear : {false, true}) {
        DefinePlasmid(QStringLiteral("pTest"), 400, linear);
        DefineMcs(QStringLiteral("EcoRI"), 40, 120);
        AddNames({"BamHI", "HindIII"});
        const Map::TFigurePoints before = Figure();
        const QRect box = Box();

        Drag(box.topLeft() + QPoint(4, 4), QPoint(-60, 90), Qt::LeftButton);

        EXPECT_EQ(Box(), box.translated(-60, 90));
        EXPECT_EQ(Data().Mcs->BoxPos, (TPoint{box.x() - 60, box.y() + 90}));
        const Map::TFigurePoints after = Figure();
        EXPECT_EQ(after[LabelCentre], (TPoint{before[LabelCentre].x - 60, before[LabelCentre].y + 90}));
        for (const TFigurePoint point : {StartBase, StartOuter, EndBase, EndOuter, MidOuter})
            EXPECT_EQ(after[point], before[point]) << "the backbone side stays, point " << point;

        EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("mcs-drag-linear-%1").arg(linear)));
        PlasmidForm->ClearAll();
    }
}

TEST_F(McsLabelTest, AnyButtonDragsAndAPressWithoutMovingChangesNothing)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    DefineMcs(QStringLiteral("EcoRI"), 40, 120);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        const Document::TDocumentData before = Data();
        const QImage picture = MapBitmap();
        const QPoint grip = Box().topLeft() + QPoint(5, 3);
        QTest::mousePress(View(), button, Qt::NoModifier, grip);
        QTest::mouseRelease(View(), button, Qt::NoModifier, grip);
        EXPECT_EQ(Data(), before);
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("mcs-press-only")));

        const QRect box = Box();
        Drag(grip, QPoint(12, -7), button);
        EXPECT_EQ(Box(), box.translated(12, -7)) << button;
    }
}

// The box is one label: a press on its names drags it as one on its frame does.
TEST_F(McsLabelTest, APressOnTheNamesDragsTheBox)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    DefineMcs(QStringLiteral("EcoRI"), 40, 120);
    AddNames({"BamHI", "HindIII"});
    const QRect box = Box();
    const QPoint onNames = box.topLeft() + Map::McsNamesPlace(View()->MapFont()) + QPoint(3, 3);

    Drag(onNames, QPoint(30, 30), Qt::LeftButton);

    EXPECT_EQ(Box(), box.translated(30, 30));
    EXPECT_TRUE(SameImage(MapBitmap(), FreshPicture(), QStringLiteral("mcs-names-press")));
}

} // namespace
