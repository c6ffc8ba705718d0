// The restriction-site label: its fields, caption, hint and size, and where a site's label and
// line go by default on either kind of map.

#include "ProgramFixture.h"
#include "TestPrinters.h"

#include "Drawform/Drawform.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mapdraw/Mapdraw.h"
#include "Platform/Controls.h"
#include "Platform/Numbers.h"
#include "Trst/Trst.h"

#include <QPalette>

#include <memory>

using Mapdraw::TFeaturePoint;
using Platform::TPoint;

namespace {

// Checks one restriction-site label on its own, without the sites dialog. Setters store a name, a
// location, a flag and four points; SetupLabel then turns these into caption, hint, font, size and
// position, and UpdateTexts renews the texts alone. Default points come from free functions that
// depend on the length and topology of the current plasmid, so a test defines the plasmid before
// it makes a site. Points are in picture coordinates, while the widget sits 37 pixels lower on its
// parent.
class SiteLabelTest : public ProgramTest {
protected:
    // A label set up from the fields at its default place, as the sites dialog makes it.
    std::unique_ptr<TRstSite> MakeSite(const QString& name, std::int16_t location, bool showLocation)
    {
        // The label is a child of the map area and is also held by a unique_ptr. That works
        // because a deleted widget leaves its parent's list of children, as long as the pointer
        // goes before the parent does.
        auto site = std::make_unique<TRstSite>(PlasmidForm->Client);
        site->SetSiteName(name);
        site->SetLocation(location);
        site->SetShowLocation(showLocation);
        site->SetPoint(TFeaturePoint::fpLabelPos, SiteDefaultPlace(location));
        site->SetPoint(TFeaturePoint::fpSiteOuter, SiteOuterPoint(location));
        site->SetPoint(TFeaturePoint::fpSiteBase, SiteBasePoint(location));
        // This must come last: it reads the fields set above, and without it the widget shows none
        // of them.
        site->SetupLabel();
        return site;
    }
};

} // namespace

TEST_F(SiteLabelTest, ANewSiteIsEmptyWithEveryPointAtFiveFive)
{
    TRstSite site(PlasmidForm->Client);
    EXPECT_TRUE(site.GetSiteName().isEmpty());
    EXPECT_FALSE(site.GetShowLocation());
    EXPECT_EQ(site.GetLocation(), 0);
    // The four roles a site knows all start at the same point, so a site drawn before its points
    // are set would have a line of no length at (5, 5).
    for (const TFeaturePoint role : {TFeaturePoint::fpLabelPos, TFeaturePoint::fpLabelCentre,
                                     TFeaturePoint::fpSiteOuter, TFeaturePoint::fpSiteBase})
        EXPECT_EQ(site.GetPoint(role), (TPoint{5, 5}));
    EXPECT_FALSE(site.isVisible()) << "its creator shows it";
    EXPECT_EQ(site.parentWidget(), PlasmidForm->Client);
}

TEST_F(SiteLabelTest, PointsOfOtherRolesAreIgnored)
{
    TRstSite site(PlasmidForm->Client);
    site.SetPoint(TFeaturePoint::fpLabelPos, {1, 2});
    site.SetPoint(TFeaturePoint::fpLabelCentre, {3, 4});
    site.SetPoint(TFeaturePoint::fpSiteOuter, {5, 6});
    site.SetPoint(TFeaturePoint::fpSiteBase, {7, 8});
    // These five roles don't belong to a site. SetPoint must drop them quietly and not overwrite
    // one of the four stored points, each of which holds a different value here to show a mix-up.
    for (const TFeaturePoint role : {TFeaturePoint::fpStartOuter, TFeaturePoint::fpEndOuter,
                                     TFeaturePoint::fpStartBase, TFeaturePoint::fpEndBase, TFeaturePoint::fpMidOuter})
        site.SetPoint(role, {99, 99});
    EXPECT_EQ(site.GetPoint(TFeaturePoint::fpLabelPos), (TPoint{1, 2}));
    EXPECT_EQ(site.GetPoint(TFeaturePoint::fpLabelCentre), (TPoint{3, 4}));
    EXPECT_EQ(site.GetPoint(TFeaturePoint::fpSiteOuter), (TPoint{5, 6}));
    EXPECT_EQ(site.GetPoint(TFeaturePoint::fpSiteBase), (TPoint{7, 8}));
}

TEST_F(SiteLabelTest, ASiteAtPositionZeroOnACircularMapSitsAtTheTopForAnyLength)
{
    // At location 0 the angle is 0 whatever the length, so the points lie straight above the
    // centre (278, 222): 222 - 200 = 22, 222 - 160 = 62 and 222 - 150 = 72. The lengths include
    // both ends of the valid range, 1 and 32767.
    for (const int length : {1, 7, 360, 1000, 4361, 32767}) {
        SCOPED_TRACE(length);
        DefinePlasmid(QStringLiteral("pZero"), length, false);
        EXPECT_EQ(SiteDefaultPlace(0), (TPoint{278, 22}));
        EXPECT_EQ(SiteOuterPoint(0), (TPoint{278, 62}));
        EXPECT_EQ(SiteBasePoint(0), (TPoint{278, 72}));
        const auto site = MakeSite(QStringLiteral("EcoRI"), 0, false);
        EXPECT_EQ(site->pos(), QPoint(278, 59)) << "the label's corner is the picture point (278, 22)";
    }
}

TEST_F(SiteLabelTest, DefaultPlacesOnACircularMapLieOnTheirRadii)
{
    DefinePlasmid(QStringLiteral("pRound"), 1000, false);
    struct TCase {
        std::int16_t Location;
        TPoint Place;
        TPoint Outer;
        TPoint Base;
    };
    // Locations run clockwise from the top. 250 of 1000 is a quarter turn, so the radii 200, 160
    // and 150 are added to x = 278 and give 478, 438 and 428 with y unchanged at 222.
    const TCase cases[] = {
        {250, {478, 222}, {438, 222}, {428, 222}},
        {500, {278, 422}, {278, 382}, {278, 372}},
        // On the left half the label's corner is still the point, so the label reaches in towards
        // the circle.
        {750, {78, 222}, {118, 222}, {128, 222}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Location);
        EXPECT_EQ(SiteDefaultPlace(c.Location), c.Place);
        EXPECT_EQ(SiteOuterPoint(c.Location), c.Outer);
        EXPECT_EQ(SiteBasePoint(c.Location), c.Base);
    }
}

TEST_F(SiteLabelTest, DefaultPlacesOnALinearMapLieBelowTheBar)
{
    DefinePlasmid(QStringLiteral("pBar"), 1000, true);
    struct TCase {
        std::int16_t Location;
        int X;
    };
    // x = 20 + Round(location * 500 / 1000); 166.5 rounds to the even 166.
    const TCase cases[] = {{0, 20}, {500, 270}, {1000, 520}, {333, 186}, {335, 188}, {-100, -30}, {1200, 620}};
    // 335 gives 167.5, which rounds up to 168, while 166.5 goes down: that is the rule of rounding
    // halves to even. Locations off the map aren't clamped, so -100 gives 20 - 50 = -30 and 1200
    // gives 20 + 600 = 620.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Location);
        EXPECT_EQ(SiteDefaultPlace(c.Location), (TPoint{c.X, 350}));
        EXPECT_EQ(SiteOuterPoint(c.Location), (TPoint{c.X, 310}));
        EXPECT_EQ(SiteBasePoint(c.Location), (TPoint{c.X, 300}));
    }
    const auto site = MakeSite(QStringLiteral("PstI"), 500, false);
    EXPECT_EQ(site->pos(), QPoint(270, 387));
}

TEST_F(SiteLabelTest, CaptionAndHint)
{
    DefinePlasmid(QStringLiteral("pText"), 1000, false);
    struct TCase {
        QString Name;
        std::int16_t Location;
        bool Show;
        QString Caption;
        QString Hint;
    };
    // The blank before the number stays even when the name is empty. The hint gives the location
    // in every case, so a site with a hidden location can still be looked up with the pointer.
    const TCase cases[] = {
        {"BamHI", 396, true, "BamHI 396", " Site location: 396"},
        {"BamHI", 396, false, "BamHI", " Site location: 396"},
        {"SmaI", -5, true, "SmaI -5", " Site location: -5"},
        {"", 123, true, " 123", " Site location: 123"},
        {"", 123, false, "", " Site location: 123"},
        {"<b>Eco</b>", 7, false, "<b>Eco</b>", " Site location: 7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        const auto site = MakeSite(c.Name, c.Location, c.Show);
        EXPECT_EQ(site->text(), c.Caption);
        EXPECT_EQ(Platform::HintOf(site.get()), c.Hint);
        // A QLabel left to choose by itself could take "<b>Eco</b>" for markup and show it in
        // bold. Plain text keeps a name exactly as typed.
        EXPECT_EQ(site->textFormat(), Qt::PlainText);
    }
}

TEST_F(SiteLabelTest, NamesKeepTheirFirstTwentyCharacters)
{
    TRstSite site(PlasmidForm->Client);
    // 26 letters are cut after T, the twentieth. Exactly 20 characters pass whole, and the short
    // name after them must leave nothing of the longer one behind.
    site.SetSiteName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(site.GetSiteName(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    site.SetSiteName(QStringLiteral("12345678901234567890"));
    EXPECT_EQ(site.GetSiteName(), QStringLiteral("12345678901234567890"));
    site.SetSiteName(QStringLiteral("Sau3AI"));
    EXPECT_EQ(site.GetSiteName(), QStringLiteral("Sau3AI"));

    DefinePlasmid(QStringLiteral("pLong"), 1000, false);
    const auto shown = MakeSite(QString(300, u'x'), 42, true);
    EXPECT_EQ(shown->text(), QString(20, u'x') + QStringLiteral(" 42"));
}

TEST_F(SiteLabelTest, TheWidthIsTheMeasuredTextWithItsBlank)
{
    DefinePlasmid(QStringLiteral("pWidth"), 1000, false);
    struct TCase {
        QString Name;
        bool Show;
        QString Measured;
    };
    // The measured text is the name, a blank and, if shown, the location. The blank counts even
    // when no number follows, so a hidden location makes the box slightly wider than its caption,
    // and an empty name still gives a width above 0.
    const TCase cases[] = {
        {"BamHI", false, "BamHI "},
        {"BamHI", true, "BamHI 396"},
        {"", true, " 396"},
        {"", false, " "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Measured.toStdString());
        const auto site = MakeSite(c.Name, 396, c.Show);
        EXPECT_EQ(site->LabelWidth(), Mapdraw::MeasureText(c.Measured));
        EXPECT_EQ(site->width(), site->LabelWidth());
    }
    const auto hidden = MakeSite(QStringLiteral("BamHI"), 396, false);
    EXPECT_GT(hidden->width(), Mapdraw::MeasureText(QStringLiteral("BamHI"))) << "one blank wider than its caption";
    EXPECT_GT(MakeSite(QString(), 396, false)->width(), 0);
}

TEST_F(SiteLabelTest, TheHeightIsTwiceThePointSize)
{
    DefinePlasmid(QStringLiteral("pHeight"), 1000, false);
    const auto site = MakeSite(QStringLiteral("HindIII"), 10, false);
    EXPECT_EQ(site->LabelHeight(), 18);
    EXPECT_EQ(site->height(), 18);

    // A size of 16 gives a height of 24, and 20 gives 30 in the font test further down: one and a
    // half times the number. This fits pixels at 96 to the inch, where 16 is 12 points, and twice
    // 12 is 24.
    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 16, true);
    const auto larger = MakeSite(QStringLiteral("HindIII"), 10, false);
    EXPECT_EQ(larger->height(), 24);
}

TEST_F(SiteLabelTest, SetupLabelMakesAWhiteBorderlessBoxAtItsPlace)
{
    DefinePlasmid(QStringLiteral("pBox"), 1000, false);
    const auto site = MakeSite(QStringLiteral("NotI"), 250, true);
    EXPECT_EQ(site->geometry(), QRect(478, 259, site->LabelWidth(), 18));
    EXPECT_EQ(site->GetPoint(TFeaturePoint::fpLabelPos), (TPoint{478, 222}));
    // The centre is half the width to the right, halves rounded to even, and half the height down:
    // 222 + 18 / 2 = 231. A width of 37 would give 18.5 and so 18. It is kept in picture
    // coordinates, without the 37 pixels.
    EXPECT_EQ(site->GetPoint(TFeaturePoint::fpLabelCentre),
              (TPoint{478 + Platform::RoundHalfEven(site->width() / 2.0), 231}));
    EXPECT_EQ(site->font(), PlasmidForm->FontDialog1.Font);
    EXPECT_EQ(site->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(site->alignment(), Qt::AlignCenter);
    EXPECT_EQ(site->palette().color(QPalette::Window), QColor(Qt::white));

    site->show();
    const QImage look = site->grab().toImage();
    // The mask drops the alpha byte, so just the colour is compared. Two opposite corners are
    // white, which a border would spoil.
    EXPECT_EQ(look.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(look.pixel(look.width() - 1, look.height() - 1) & 0xFFFFFFu, 0xFFFFFFu);
    bool dark = false;
    // Scans the middle row for one dark pixel. Smoothed letters have many shades of grey, so the
    // limit is a brightness below 100 and not pure black.
    for (int x = 0; x < look.width(); ++x)
        dark = dark || qGray(look.pixel(x, look.height() / 2)) < 100;
    EXPECT_TRUE(dark) << "the caption is drawn in the box";
}

TEST_F(SiteLabelTest, FieldsChangeNothingOnTheScreenUntilSetUp)
{
    DefinePlasmid(QStringLiteral("pLater"), 1000, false);
    const auto site = MakeSite(QStringLiteral("KpnI"), 100, false);
    const QRect bounds = site->geometry();
    // All four setters are called, but caption, hint and bounds must stay those of the last
    // SetupLabel. A caller can therefore change several fields and apply them in one step.
    site->SetShowLocation(true);
    site->SetLocation(200);
    site->SetSiteName(QStringLiteral("SacI"));
    site->SetPoint(TFeaturePoint::fpLabelPos, {10, 10});
    EXPECT_EQ(site->text(), QStringLiteral("KpnI"));
    EXPECT_EQ(Platform::HintOf(site.get()), QStringLiteral(" Site location: 100"));
    EXPECT_EQ(site->geometry(), bounds);

    site->SetupLabel();
    EXPECT_EQ(site->text(), QStringLiteral("SacI 200"));
    EXPECT_EQ(Platform::HintOf(site.get()), QStringLiteral(" Site location: 200"));
    // The picture point (10, 10) becomes y = 10 + 37 = 47 on the parent.
    EXPECT_EQ(site->pos(), QPoint(10, 47));
}

TEST_F(SiteLabelTest, AFontChangeReachesALabelOnlyWhenItIsSetUpAgain)
{
    DefinePlasmid(QStringLiteral("pFont"), 1000, false);
    const auto site = MakeSite(QStringLiteral("EcoRV"), 100, true);
    const QFont before = site->font();
    const QSize size = site->size();

    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 20, true);
    // Labels hold a copy of the font taken at set-up, so a new choice in the font dialog leaves
    // existing ones alone until they are set up again.
    EXPECT_EQ(site->font(), before);
    EXPECT_EQ(site->size(), size);

    site->SetupLabel();
    EXPECT_EQ(site->font(), PlasmidForm->FontDialog1.Font);
    EXPECT_EQ(site->width(), Mapdraw::MeasureText(QStringLiteral("EcoRV 100")));
    EXPECT_GT(site->width(), size.width());
    EXPECT_EQ(site->height(), 30);
}

TEST_F(SiteLabelTest, UpdateTextsKeepsTheSize)
{
    DefinePlasmid(QStringLiteral("pMoved"), 1000, false);
    const auto site = MakeSite(QStringLiteral("ClaI"), 5, true);
    const QRect bounds = site->geometry();
    site->SetLocation(12345);
    // The longer text "ClaI 12345" is put into the box measured for "ClaI 5". Whoever needs a
    // fitting box calls SetupLabel instead; ModifyLength in the sites dialog relies on this kind
    // of update, which keeps the label's size.
    site->UpdateTexts();
    EXPECT_EQ(site->text(), QStringLiteral("ClaI 12345"));
    EXPECT_EQ(Platform::HintOf(site.get()), QStringLiteral(" Site location: 12345"));
    EXPECT_EQ(site->geometry(), bounds);
}
