// The MCS box on the map: its fields and anchor points, its caption and size, its figure and how
// it is dragged.

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Map/Geometry.h"
#include "Mapdraw/Mapdraw.h"
#include "Mcsdia/Mcsdia.h"
#include "Platform/Controls.h"
#include "Platform/Numbers.h"
#include "ProgramFixture.h"
#include "Tmcs/Tmcs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>

namespace {

using Mapdraw::TFeaturePoint;
using Map::TLineMode;
using Platform::TPoint;

// The order matters to the tests that use indexes: entries 0 and 1 belong to the box and move with
// it, entries 2 to 6 belong to the backbone side. The two site roles are left out, since an MCS
// box keeps no point for them.
constexpr TFeaturePoint McsRoles[] = {TFeaturePoint::fpLabelPos,   TFeaturePoint::fpLabelCentre,
                                      TFeaturePoint::fpStartOuter, TFeaturePoint::fpEndOuter,
                                      TFeaturePoint::fpStartBase,  TFeaturePoint::fpEndBase,
                                      TFeaturePoint::fpMidOuter};

// Boxes come in two kinds here: loose ones, built straight from the class to check fields, sizes
// and figures, and the document's own, made through the dialog where dragging is compared with a
// full redraw.
class McsLabelTest : public ProgramTest {
protected:

    // A box as the dialog makes one, but kept out of the document.
    static std::unique_ptr<TMcsSite> LooseBox(std::int16_t start, std::int16_t end, bool show)
    {
        // The order counts: McsPoints works from the positions, and SetupLabel needs both the
        // anchor points and the caption to place and size the box. The caller owns the result;
        // deleting it also takes the widget off its parent.
        auto box = std::make_unique<TMcsSite>(PlasmidForm->Client);
        box->SetStartPos(start);
        box->SetEndPos(end);
        box->SetShowStartEnd(show);
        MCSDialog->McsPoints(box.get());
        box->SetMcsCaption(QStringLiteral("MCS"));
        box->SetupLabel(box.get());
        return box;
    }

    // The document's MCS, made through the dialog's fields and Enter.
    static TMcsSite* DefineMcs(const QString& name, int start, int end)
    {
        // Enter acts on what the fields hold at that moment, so all three are filled first.
        MCSDialog->EdtName->SetText(name);
        MCSDialog->EdtStart->SetText(QString::number(start));
        MCSDialog->EdtEnd->SetText(QString::number(end));
        MCSDialog->EdtEnter(Platform::VK_RETURN);
        return MCSDialog->Mcs();
    }

    static void AddNames(const QStringList& names)
    {
        // With an MCS already defined, Enter on a name alone adds it to that MCS, so DefineMcs
        // must have run before.
        for (const QString& name : names) {
            MCSDialog->EdtName->SetText(name);
            MCSDialog->EdtEnter(Platform::VK_RETURN);
        }
    }

    // Gives the points in the order of McsRoles, so index i of the result belongs to McsRoles[i].
    static std::vector<TPoint> PointsOf(const TMcsSite& box)
    {
        std::vector<TPoint> points;
        for (TFeaturePoint role : McsRoles)
            points.push_back(box.GetPoint(role));
        return points;
    }

    // Moves the pressed box by the offset in a few steps, as a hand does.
    static void MoveBy(QWidget* box, QPoint pressedAt, QPoint offset, Qt::MouseButton button)
    {
        // The start is fixed in screen coordinates before the first step, because the box moves
        // under the pointer and a start in its own coordinates would move along.
        const QPoint globalStart = box->mapToGlobal(pressedAt);
        for (int step = 1; step <= 4; ++step) {
            // Each step is worked out from the start and not from the previous one, so rounding
            // does not add up: the fourth gives offset * 4 / 4, the exact offset.
            const QPoint global = globalStart + offset * step / 4;
            // The local position is computed anew for each step from where the box stands now. A
            // move event names no button as its cause; the one held down goes into the second
            // button argument.
            QMouseEvent move(QEvent::MouseMove, box->mapFromGlobal(global), global, Qt::NoButton, button,
                             Qt::NoModifier);
            QApplication::sendEvent(box, &move);
        }
    }

    // Only pure opaque black counts. The point must lie inside the image.
    static bool Dark(const QImage& image, TPoint p) { return image.pixel(p.x, p.y) == 0xFF000000u; }
    // A dark pixel within the distance of the point (in x and y): where a ring or a slanted line of
    // pixels passes a point of the exact figure.
    static bool DarkNear(const QImage& image, TPoint p, int distance = 2)
    {
        // Searches a square around the point: distance 2 covers 25 pixels, distance 1 covers 9.
        for (int dy = -distance; dy <= distance; ++dy)
            for (int dx = -distance; dx <= distance; ++dx)
                if (Dark(image, {p.x + dx, p.y + dy}))
                    return true;
        return false;
    }
};

TEST_F(McsLabelTest, ANewBoxHoldsNothingYet)
{
    TMcsSite box(PlasmidForm->Client);
    EXPECT_TRUE(box.McsCaption().isEmpty());
    EXPECT_FALSE(box.ShowStartEnd());
    EXPECT_EQ(box.StartPos(), 0);
    EXPECT_EQ(box.EndPos(), 0);
    // All seven points start at (5, 5), until McsPoints or SetPoint fills them.
    for (TFeaturePoint role : McsRoles)
        EXPECT_EQ(box.GetPoint(role), (TPoint{5, 5})) << static_cast<int>(role);
    // The names label is created by SetupLabel, so code that uses a box before that has to expect
    // null.
    EXPECT_EQ(box.NamesLabel(), nullptr);
    EXPECT_EQ(box.parentWidget(), PlasmidForm->Client);
    EXPECT_TRUE(box.isVisible());
    // Above the map picture, which was made before it.
    const QObjectList& siblings = PlasmidForm->Client->children();
    // Qt paints later siblings above earlier ones, so a higher index means that the box covers the
    // map.
    EXPECT_GT(siblings.indexOf(&box), siblings.indexOf(PlasmidForm->Image1));
}

TEST_F(McsLabelTest, EachRoleHasItsOwnSlotAndTheSiteRolesAreIgnored)
{
    TMcsSite box(PlasmidForm->Client);
    // Every slot gets its own pair, (1, 2), (11, 12) up to (61, 62), so two roles that shared a
    // slot would be seen when read back.
    for (std::size_t i = 0; i < std::size(McsRoles); ++i)
        box.SetPoint(McsRoles[i], {static_cast<int>(i) * 10 + 1, static_cast<int>(i) * 10 + 2});
    const std::vector<TPoint> before = PointsOf(box);
    // Setting a site role must neither fail nor land in one of the seven slots.
    box.SetPoint(TFeaturePoint::fpSiteOuter, {300, 300});
    box.SetPoint(TFeaturePoint::fpSiteBase, {400, 400});
    EXPECT_EQ(PointsOf(box), before);
    for (std::size_t i = 0; i < std::size(McsRoles); ++i)
        EXPECT_EQ(box.GetPoint(McsRoles[i]), (TPoint{static_cast<int>(i) * 10 + 1, static_cast<int>(i) * 10 + 2}));
}

TEST_F(McsLabelTest, TheCaptionTextKeepsTwentyCharacters)
{
    TMcsSite box(PlasmidForm->Client);
    // 23 characters go in and the last three are dropped. The second text, with two positions of
    // five digits, has 19 and fits whole.
    box.SetMcsCaption(QStringLiteral("MCS S:12345 E:678901234"));
    EXPECT_EQ(box.McsCaption(), QStringLiteral("MCS S:12345 E:678901"));
    box.SetMcsCaption(QStringLiteral("MCS S:12345 E:12345"));
    EXPECT_EQ(box.McsCaption(), QStringLiteral("MCS S:12345 E:12345"));
    EXPECT_EQ(box.McsCaption().size(), 19);
}

TEST_F(McsLabelTest, SetupBuildsTheBoxFromItsFields)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    for (const bool show : {false, true}) {
        auto box = std::make_unique<TMcsSite>(PlasmidForm->Client);
        box->SetStartPos(10);
        box->SetEndPos(100);
        box->SetShowStartEnd(show);
        // The label place is given in map coordinates before SetupLabel, which puts the widget
        // there. The widget's top is 37 more, so 40 becomes the 77 expected below.
        box->SetPoint(TFeaturePoint::fpLabelPos, {30, 40});
        box->SetMcsCaption(QStringLiteral("MCS"));
        box->SetupLabel(box.get());

        // SetupLabel adds the range to the caption when it is to be shown, and both the visible
        // title and the stored caption must carry it.
        const QString caption = show ? QStringLiteral("MCS S:10 E:100") : QStringLiteral("MCS");
        EXPECT_EQ(box->title(), caption);
        EXPECT_EQ(box->McsCaption(), caption);
        EXPECT_EQ(box->font(), PlasmidForm->FontDialog1.Font);
        QLabel* names = box->NamesLabel();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(box->children().first(), names) << "the names label is the first child";
        EXPECT_EQ(names->pos(), QPoint(10, 18)) << "left 10, top 2 x 9 points";
        EXPECT_TRUE(names->isVisible());
        EXPECT_TRUE(names->text().isEmpty());
        EXPECT_EQ(box->geometry(), QRect(30, 77, box->LabelWidth(), box->LabelHeight()));
        // The centre is in map coordinates again, so it counts from 40 and not from 77. The size
        // must be taken after setup, since only then is it known.
        const TPoint centre{30 + Platform::RoundHalfEven(box->width() / 2.0),
                            40 + Platform::RoundHalfEven(box->height() / 2.0)};
        EXPECT_EQ(box->GetPoint(TFeaturePoint::fpLabelCentre), centre);
    }
}

TEST_F(McsLabelTest, TheBoxKeepsTheMapFontItWasBuiltWith)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    auto box = LooseBox(10, 100, false);
    const QFont built = box->font();
    // Changes the map font after the box was built. The height still counts with the 9 of the old
    // font, 2 * 9 + the names label + 5, so it is worked out from the box's own font and not from
    // the current map font.
    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 20, false);
    EXPECT_EQ(box->font(), built);
    EXPECT_EQ(box->LabelHeight(), 2 * 9 + box->NamesLabel()->height() + 5);
}

TEST_F(McsLabelTest, WidthAndHeightFollowTheNamesLabelAndTheCaption)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    // The names label plus 18 is the base width, and a hidden range raises it to at least 50. With
    // the range shown, the caption takes over when the base is below 9 * length - 15, and then
    // gives 9 * length - 10. For 14 characters the limit is 111 and the width 116, so one more
    // pixel of names, from 92 to 93, makes the box narrower: 116 becomes 111.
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
        auto box = LooseBox(10, 100, false);
        // The fields are changed after setup and the names label is resized directly, which shows
        // that the width is computed from the current state at every call. SetupLabel would have
        // replaced the caption.
        box->SetShowStartEnd(c.show);
        box->SetMcsCaption(QString::fromLatin1(c.caption));
        box->NamesLabel()->resize(c.namesWidth, 28);
        EXPECT_EQ(box->LabelWidth(), c.expected) << c.caption << " " << c.namesWidth << " shown " << c.show;
        EXPECT_EQ(box->LabelHeight(), 18 + 28 + 5);
    }
}

TEST_F(McsLabelTest, TheCentreOfAnOddBoxRoundsHalvesToEven)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    auto box = LooseBox(10, 100, false);
    // Halves go to the even neighbour: 51 / 2 = 25.5 gives 26, but 53 / 2 = 26.5 gives 26 too,
    // where ordinary rounding would give 27. 55 / 2 = 27.5 gives 28.
    const std::pair<int, int> cases[] = {{50, 25}, {51, 26}, {52, 26}, {53, 26}, {55, 28}};
    for (const auto& [size, offset] : cases) {
        // Top 137 on the form is 100 on the map, so both label coordinates come out as 100.
        box->setGeometry(100, 137, size, size);
        box->UpdateAnchors();
        EXPECT_EQ(box->GetPoint(TFeaturePoint::fpLabelPos), (TPoint{100, 100}));
        EXPECT_EQ(box->GetPoint(TFeaturePoint::fpLabelCentre), (TPoint{100 + offset, 100 + offset})) << size;
    }
}

TEST_F(McsLabelTest, TheArcRunsClockwiseFromStartToEnd)
{
    // The probes are the four quarter points of a circle around (278, 222) with radius 160. On a
    // plasmid of 400 each quarter is 100 positions, counted clockwise from the top.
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
    // The second case has its start behind its end, so the arc passes position 0 and covers only
    // the top probe; taking the smaller number as the start would cover the other three instead.
    const TCase cases[] = {
        {"50 to 350", 50, 350, false, true, true, true, true},
        {"350 to 50, through 0", 350, 50, true, false, false, false, true},
        {"150 to 250", 150, 250, false, false, true, false, true},
        {"equal ends: the whole circle", 120, 120, true, true, true, true, false},
    };
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    for (const TCase& c : cases) {
        // Starts from a white picture without the plasmid's own ring, which would otherwise darken
        // the probes whatever the arc does.
        GeneDialog->ClearScreen();
        auto box = LooseBox(c.start, c.end, false);
        // The box sits far from the ring, so its leader line crosses none of the probes.
        box->move(500, 400);
        box->UpdateAnchors();
        box->DrawLine(Mapdraw::MapCanvas(), TLineMode::lmDraw);
        const QImage drawn = MapBitmap();
        EXPECT_EQ(DarkNear(drawn, {278, 62}), c.top) << c.name;
        EXPECT_EQ(DarkNear(drawn, {438, 222}), c.right) << c.name;
        EXPECT_EQ(DarkNear(drawn, {278, 382}), c.bottom) << c.name;
        EXPECT_EQ(DarkNear(drawn, {118, 222}), c.left) << c.name;
        // The ticks join the arc's ends to the backbone.
        const TPoint startBase = box->GetPoint(TFeaturePoint::fpStartBase);
        const TPoint startOuter = box->GetPoint(TFeaturePoint::fpStartOuter);
        // The middle of the tick is checked, away from the arc, which could darken a pixel near
        // the outer end by itself.
        const TPoint tickMiddle{(startBase.x + startOuter.x) / 2, (startBase.y + startOuter.y) / 2};
        EXPECT_EQ(DarkNear(drawn, tickMiddle, 1), c.ticks) << c.name;
        EXPECT_EQ(Dark(drawn, startBase), c.ticks) << c.name;

        // Drawing inverts pixels, so the same figure drawn again restores them. This works only
        // while the anchor points are unchanged between the two calls; moving the box in between
        // would leave the old leader line behind.
        box->DrawLine(Mapdraw::MapCanvas(), TLineMode::lmErase);
        QImage blank(drawn.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_TRUE(SameImage(MapBitmap(), blank, QStringLiteral("mcs-arc-erased"))) << c.name;
    }
}

TEST_F(McsLabelTest, OnALinearMapTheFigureIsABracketAboveTheBar)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, true);
    GeneDialog->ClearScreen();
    auto box = LooseBox(100, 300, false);
    // Moves the box away from the bar, so that the leader line does not cross the probes.
    box->move(500, 400);
    box->UpdateAnchors();
    box->DrawLine(Mapdraw::MapCanvas(), TLineMode::lmDraw);
    const QImage drawn = MapBitmap();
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
    // Both shapes are dragged, since their figures are drawn differently while the leader line
    // should behave alike.
    for (const bool linear : {false, true}) {
        DefinePlasmid(QStringLiteral("pTest"), 400, linear);
        TMcsSite* box = DefineMcs(QStringLiteral("EcoRI"), 40, 120);
        AddNames({"BamHI", "HindIII"});
        const std::vector<TPoint> before = PointsOf(*box);
        const QPoint place = box->pos();

        // (4, 4) lies on the box's own margin; the names label starts at (10, 18), and a press
        // there would not drag.
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        MoveBy(box, QPoint(4, 4), QPoint(-60, 90), Qt::LeftButton);
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));

        EXPECT_EQ(box->pos(), place + QPoint(-60, 90));
        const std::vector<TPoint> after = PointsOf(*box);
        EXPECT_EQ(after[0], (TPoint{before[0].x - 60, before[0].y + 90})) << "fpLabelPos";
        EXPECT_EQ(after[1], (TPoint{before[1].x - 60, before[1].y + 90})) << "fpLabelCentre";
        // From index 2 on the points belong to the MCS range on the plasmid, which a drag of the
        // box does not change.
        for (std::size_t i = 2; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "the backbone side stays, role " << static_cast<int>(McsRoles[i]);

        // During a drag the old line is erased and a new one drawn step by step. The picture is
        // kept before DrawGene paints everything afresh, and a single pixel left by a wrong erase
        // would make the two differ.
        const QImage dragged = MapBitmap();
        GeneDialog->DrawGene();
        EXPECT_TRUE(SameImage(dragged, MapBitmap(), QStringLiteral("mcs-drag-linear-%1").arg(linear)));
        // Empties the document for the second shape, which defines its plasmid and MCS anew.
        PlasmidForm->ClearAll();
    }
}

TEST_F(McsLabelTest, AnyButtonDragsAndAPressWithoutMovingChangesNothing)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    TMcsSite* box = DefineMcs(QStringLiteral("EcoRI"), 40, 120);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // Taken anew for each button, because the round before has left the box 12 pixels further
        // right and 7 higher.
        const std::vector<TPoint> before = PointsOf(*box);
        const QImage picture = MapBitmap();
        QTest::mousePress(box, button, Qt::NoModifier, QPoint(5, 3));
        QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(5, 3));
        EXPECT_EQ(PointsOf(*box), before);
        // A press and release without a move must leave the inverted lines as they were: one erase
        // without its matching draw would make the leader line vanish.
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("mcs-press-only")));

        const QPoint place = box->pos();
        QTest::mousePress(box, button, Qt::NoModifier, QPoint(5, 3));
        // The held button is passed on to the move events, so the drag is seen with the same
        // button that pressed the box.
        MoveBy(box, QPoint(5, 3), QPoint(12, -7), button);
        QTest::mouseRelease(box, button, Qt::NoModifier, QPoint(5, 3));
        EXPECT_EQ(box->pos(), place + QPoint(12, -7)) << button;
    }
}

TEST_F(McsLabelTest, APressOnTheNamesLabelDoesNotDragTheBox)
{
    DefinePlasmid(QStringLiteral("pTest"), 400, false);
    TMcsSite* box = DefineMcs(QStringLiteral("EcoRI"), 40, 120);
    AddNames({"BamHI", "HindIII"});
    QLabel* names = box->NamesLabel();
    const QPoint place = box->pos();
    const QImage picture = MapBitmap();

    // Qt passes a mouse event that a child ignores on to its parent, so a press on the label could
    // reach the box and start a drag.
    QTest::mousePress(names, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    MoveBy(names, QPoint(3, 3), QPoint(30, 30), Qt::LeftButton);
    QTest::mouseRelease(names, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

    // Neither the box nor the picture may change, although the pointer moved 30 pixels each way
    // with the button held.
    EXPECT_EQ(box->pos(), place);
    EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("mcs-names-press")));
}

} // namespace
