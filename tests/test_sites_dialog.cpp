// The restriction sites dialog: its form, the checks of its fields, adding, changing, showing the
// location of and deleting sites, Undo All, and the services ReCalcLines, DeleteAll and
// ModifyLength. After every operation the map must be exactly what a full redraw of the same
// document draws: a line erased with other points than it was drawn with would show there.

#include "ControlPlaces.h"
#include "ProgramFixture.h"
#include "TestPrinters.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mapdraw/Mapdraw.h"
#include "Paradia/Paradia.h"
#include "Platform/Controls.h"
#include "Platform/Help.h"
#include "Platform/MessageBox.h"
#include "Sitedia/Sitedia.h"
#include "Trst/Trst.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <vector>

using Mapdraw::TFeaturePoint;
using Platform::TPoint;

namespace {

// Exercises the sites dialog through real clicks and key presses and follows the effect through
// the list entry, the label widget and the map picture. A test opens the dialog on a defined
// plasmid, adds or changes sites through the fields, and compares stored states with AllSites.
// Showing the dialog takes a snapshot that Undo All restores and hiding drops. Two Tag values
// carry state between handlers: the list's holds the current entry or -1, and the location field's
// is 1 while that field handles Enter. ExpectFreshRedrawPicture then compares the map with a full
// redraw.
const QString AllValues = QStringLiteral("Must supply all values");
const QString IntegersOnly = QStringLiteral("Must supply integer values only!");

// What the document holds of one site, and where its label and line are.
struct TSiteState {
    // The list keeps its own text beside the site's name, and both are recorded because a change
    // has to reach both.
    QString EntryText;
    QString Name;
    bool ShowLocation;
    std::int16_t Location;
    // Bounds are the widget's position on its parent, while the points below are in picture
    // coordinates. For a label that has been set up, the two differ by 37 in y.
    QRect Bounds;
    QString Caption;
    TPoint LabelPos;
    TPoint LabelCentre;
    TPoint SiteOuter;
    TPoint SiteBase;
    // The comparison takes in every field, so a field added here joins each before-and-after check
    // by itself. The hint isn't recorded; tests that care about it ask Platform::HintOf.
    friend bool operator==(const TSiteState&, const TSiteState&) = default;
};

// GoogleTest finds this function through the type's namespace, so it has to stay beside the type.
// The four points aren't printed: two states that differ just there look the same in a failure
// text.
void PrintTo(const TSiteState& s, std::ostream* os)
{
    *os << "{" << s.EntryText.toStdString() << " | " << s.Name.toStdString() << (s.ShowLocation ? " shown " : " ")
        << s.Location << " at " << s.Bounds.x() << "," << s.Bounds.y() << " " << s.Bounds.width() << "x"
        << s.Bounds.height() << " \"" << s.Caption.toStdString() << "\"}";
}

// The label is still owned by the program. The pointer dangles after a delete or an Undo All, so
// tests that look at a label afterwards hold it in a QPointer.
TRstSite* Site(int index) { return SiteDialog->LstSite->ObjectAs<TRstSite>(index); }

TSiteState StateOf(int index)
{
    const TRstSite* site = Site(index);
    return {SiteDialog->LstSite->Text(index),
            site->GetSiteName(),
            site->GetShowLocation(),
            site->GetLocation(),
            site->geometry(),
            site->text(),
            site->GetPoint(TFeaturePoint::fpLabelPos),
            site->GetPoint(TFeaturePoint::fpLabelCentre),
            site->GetPoint(TFeaturePoint::fpSiteOuter),
            site->GetPoint(TFeaturePoint::fpSiteBase)};
}

std::vector<TSiteState> AllSites()
{
    // The states are copies of values, not references to widgets, so they can still be compared
    // after the labels have been deleted and made anew.
    std::vector<TSiteState> sites;
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        sites.push_back(StateOf(i));
    return sites;
}

std::vector<QString> EntryTexts()
{
    std::vector<QString> texts;
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        texts.push_back(SiteDialog->LstSite->Text(i));
    return texts;
}

void Fill(const QString& name, const QString& location)
{
    // Sets the fields from code and applies nothing to a site. A change follows when Enter, the
    // check box or a button is used.
    SiteDialog->EdtName->SetText(name);
    SiteDialog->EdtLocation->SetText(location);
}

// A click on an entry of the list, as the user gives it; Ctrl extends the selection.
void ClickEntry(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Platform::TListBox* list = SiteDialog->LstSite;
    // An entry scrolled out of sight has its rectangle outside the viewport, where a click would
    // miss it. Clicking an entry that is already current and selected releases it, so callers have
    // to know which state they start from.
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(index)).center());
}

// Drags a label on the map with the left button; the pointer is given from where the drag began.
void DragLabel(QWidget* label, QPoint by)
{
    const QPoint grip(4, 4);
    // The target is worked out on the screen before the press. The label moves under the pointer
    // during the drag, so a target in the label's own coordinates would shift with it.
    const QPoint origin = label->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, grip);
    const QPointF global(origin + grip + by);
    // The event is built by hand so that it says the left button is held and gives the pointer's
    // screen position. The local position is derived from that again here and once more for the
    // release, when the label may be elsewhere.
    QMouseEvent move(QEvent::MouseMove, label->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(label, &move);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, label->mapFromGlobal(global).toPoint());
}

// A gene made directly from its fields, the way the map file reader makes one.
TGeneObj* AddGene(const QString& name, int start, int end, int style, QPoint circPlace, QPoint linPlace)
{
    auto* gene = new TGeneObj(PlasmidForm->Client);
    gene->SetCaption(name);
    // The narrowing casts hold as long as callers pass numbers from -32768 to 32767. Places for
    // both kinds of map are stored, so one gene serves the circular and the linear round of a
    // test.
    gene->StartPos = static_cast<std::int16_t>(start);
    gene->EndPos = static_cast<std::int16_t>(end);
    gene->Style = static_cast<std::int16_t>(style);
    gene->Thickness = 2;
    gene->CircLeft = static_cast<std::int16_t>(circPlace.x());
    gene->CircTop = static_cast<std::int16_t>(circPlace.y());
    gene->LinLeft = static_cast<std::int16_t>(linPlace.x());
    gene->LinTop = static_cast<std::int16_t>(linPlace.y());
    // LoCalcGene works from the fields above, so it comes after them. The gene isn't on the
    // picture until DrawGene is called, which is why tests call that after adding genes.
    GeneDialog->LoCalcGene(gene);
    gene->adjustSize();
    gene->show();
    GeneDialog->GeneBox->AddObject(name, gene);
    return gene;
}

// The fixture for the dialog's tests: it resets what the dialog keeps between showings, and it
// offers helpers that act as a user would, so the handlers run in their usual order.
class SitesDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The dialog keeps its fields between showings; each test starts from empty ones.
        Fill(QString(), QString());
        SiteDialog->ChkLocation->setChecked(false);
        // -1 means no current entry and 0 means that no Enter is being handled in the location
        // field. Values left by an earlier test would make the first click or key act differently.
        SiteDialog->LstSite->Tag = -1;
        SiteDialog->EdtLocation->Tag = 0;
    }

    void TearDown() override
    {
        // Hiding comes before the base class clears up, so the snapshot is dropped first. The help
        // window exists only once it has been opened, hence the null check.
        SiteDialog->hide();
        if (Platform::HelpWindow())
            Platform::HelpWindow()->hide();
        ProgramTest::TearDown();
    }

    // A plasmid and the dialog open over its map.
    void OpenOn(int length, bool linear)
    {
        // The order matters: without a length, Add does nothing, and the snapshot taken by show
        // has to describe this plasmid's sites.
        DefinePlasmid(QStringLiteral("pSites"), length, linear);
        SiteDialog->show();
    }

    // "Add site" with the fields, as the user fills them.
    TRstSite* AddSite(const QString& name, int location, bool showLocation = false)
    {
        // Must come before the check box is set. With a current entry selected, changing the box
        // applies the fields to that site, and the helper would alter an old site while adding a
        // new one.
        SiteDialog->LstSite->clearSelection();
        Fill(name, QString::number(location));
        SiteDialog->ChkLocation->setChecked(showLocation);
        const int before = SiteDialog->LstSite->Count();
        SiteDialog->BtnAddSite->click();
        EXPECT_EQ(SiteDialog->LstSite->Count(), before + 1) << "site " << name.toStdString() << " was not added";
        // New sites go to the end of the list. If the add failed, the check above reports it, and
        // this returns whatever entry is last.
        return Site(SiteDialog->LstSite->Count() - 1);
    }

    // Loads an entry into the fields with a click, then changes the fields and presses Enter in one
    // of them.
    void ChangeByEnter(int index, const QString& name, const QString& location, Platform::TEdit* where)
    {
        // The entry must not already be current and selected, or this click would release it and
        // Enter would change nothing.
        ClickEntry(index);
        Fill(name, location);
        // The field decides what happens to the label: Enter in the name field leaves it in place,
        // Enter in the location field takes it to the default place of the new location.
        QTest::keyClick(where, Qt::Key_Return);
    }

    void ExpectFreshRedrawPicture(const QString& name)
    {
        // The picture is taken before the redraw, so leftovers of a badly erased line are still in
        // it. Afterwards the map is freshly drawn, and a difference found here isn't carried into
        // later checks of the same test.
        const QImage picture = MapBitmap();
        GeneDialog->DrawGene();
        EXPECT_TRUE(SameImage(picture, MapBitmap(), name));
    }

    void AddGenes()
    {
        // The two genes differ in style and have places for both topologies, so the map holds
        // shapes and labels besides the sites when the redraws are compared.
        AddGene(QStringLiteral("lacZ"), 120, 400, 1, {420, 90}, {100, 250});
        AddGene(QStringLiteral("bla"), 600, 850, 4, {60, 320}, {350, 330});
    }
};

} // namespace

TEST_F(SitesDialogTest, TheFormAndItsControls)
{
    EXPECT_EQ(SiteDialog->windowTitle(), QStringLiteral("Restriction sites"));
    EXPECT_EQ(SiteDialog->size(), QSize(328, 331));
    EXPECT_EQ(SiteDialog->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(SiteDialog->font().pixelSize(), 11);

    // The two captions are listed with a size of 0 by 0, since they fit themselves to their text;
    // their real width is checked separately below.
    const TControlPlace places[] = {
        {SiteDialog->LstSite, {20, 12, 193, 233}},
        {SiteDialog->BtnDelete, {236, 48, 70, 30}, "&Delete"},
        {SiteDialog->BtnAddSite, {236, 12, 70, 30}, "&Add site"},
        {SiteDialog->ChkLocation, {212, 280, 109, 37}, "Show location"},
        {SiteDialog->LblSite, {16, 260, 0, 0}, "Site name"},
        {SiteDialog->EdtName, {92, 256, 109, 21}},
        {SiteDialog->LblLocation, {16, 292, 0, 0}, "Location"},
        {SiteDialog->EdtLocation, {92, 288, 109, 21}},
        {SiteDialog->BtnCancel, {236, 172, 70, 30}, "&Undo All"},
        {SiteDialog->BtnUpdate, {236, 136, 70, 30}, "&OK"},
        {SiteDialog->BtnHelp, {236, 216, 70, 30}, "&Help"},
    };
    ExpectControlPlaces(places);
    for (const Platform::TButton* button : {SiteDialog->BtnDelete, SiteDialog->BtnAddSite, SiteDialog->BtnCancel,
                                            SiteDialog->BtnUpdate, SiteDialog->BtnHelp}) {
        // Push buttons in a QDialog are automatic defaults unless told otherwise, and Enter in a
        // field would then press one. Both flags have to be off for Enter to mean "change this
        // site".
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
    // Extended selection is what makes Ctrl-clicks add entries, which deleting several sites at
    // once depends on.
    EXPECT_EQ(SiteDialog->LstSite->selectionMode(), QAbstractItemView::ExtendedSelection);

    // The two captions size themselves to their text.
    for (const QLabel* label : {SiteDialog->LblSite, SiteDialog->LblLocation}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_LE(label->geometry().right(), SiteDialog->EdtName->x()) << "clear of the fields";
    }
}

TEST_F(SitesDialogTest, TabOrder)
{
    const std::vector<QWidget*> expected{SiteDialog->LstSite,  SiteDialog->BtnDelete,   SiteDialog->BtnAddSite,
                                         SiteDialog->ChkLocation, SiteDialog->EdtName,  SiteDialog->EdtLocation,
                                         SiteDialog->BtnCancel, SiteDialog->BtnUpdate, SiteDialog->BtnHelp};
    // Follows Qt's focus chain from the list and notes just the controls of interest, because the
    // chain also runs through other child widgets. It ends back at the list or, if the chain
    // repeats some of them without returning, after ten notes, one more than the nine expected.
    std::vector<QWidget*> order;
    QWidget* w = SiteDialog->LstSite;
    do {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != SiteDialog->LstSite && order.size() < expected.size() + 1);
    EXPECT_EQ(order, expected);
}

TEST_F(SitesDialogTest, EntriesAreFourteenPixelsHigh)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("EcoRI"), 10);
    AddSite(QStringLiteral("BamHI"), 20);
    const QRect first = SiteDialog->LstSite->visualItemRect(SiteDialog->LstSite->item(0));
    const QRect second = SiteDialog->LstSite->visualItemRect(SiteDialog->LstSite->item(1));
    EXPECT_EQ(first.height(), 14);
    // The distance between two entries is checked as well as the height, so spacing added between
    // them would be noticed.
    EXPECT_EQ(second.top() - first.top(), 14);
}

TEST_F(SitesDialogTest, EnterAndEscapeDoNotCloseTheDialog)
{
    OpenOn(1000, false);
    // A QDialog normally closes on Escape; this one must stay open. The keys that follow are sent
    // to the fields with no entry selected, so Enter has nothing to change.
    QTest::keyClick(SiteDialog, Qt::Key_Escape);
    EXPECT_TRUE(SiteDialog->isVisible());
    Fill(QStringLiteral("EcoRI"), QStringLiteral("10"));
    QTest::keyClick(SiteDialog->EdtName, Qt::Key_Return);
    QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_Enter);
    QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_Escape);
    EXPECT_TRUE(SiteDialog->isVisible());
    EXPECT_EQ(SiteDialog->LstSite->Count(), 0) << "Enter adds no site";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SitesDialogTest, AddSiteChecksItsFieldsInOrder)
{
    OpenOn(1000, false);
    struct TCase {
        QString Name;
        QString Location;
        std::vector<QString> Messages;
    };
    // Empty fields are tested first and then the number, and one check doesn't stop the other: an
    // empty name with "12a" gives two messages. An empty location counts just as missing, not as a
    // bad number. The range is that of 16 bits: 70000 would wrap to 4464 and -32769 to 32767, so
    // both must be refused and not cut. $10000 is 65536. A name of 300 characters is no error in
    // itself.
    const TCase cases[] = {
        {"", "", {AllValues}},
        {"", "12", {AllValues}},
        {"BamHI", "", {AllValues}},
        {"", "12a", {AllValues, IntegersOnly}},
        {"", "$", {AllValues, IntegersOnly}},
        {"BamHI", "12a", {IntegersOnly}},
        {"BamHI", "$", {IntegersOnly}},
        {"BamHI", "70000", {IntegersOnly}},
        {"BamHI", "32768", {IntegersOnly}},
        {"BamHI", "-32769", {IntegersOnly}},
        {"BamHI", "$10000", {IntegersOnly}},
        {"BamHI", "12 ", {IntegersOnly}},
        {"BamHI", "1.5", {IntegersOnly}},
        {"BamHI", " ", {IntegersOnly}},
        {QString(300, u'N'), "x", {IntegersOnly}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(("name \"" + c.Name.left(20) + "\" location \"" + c.Location + "\"").toStdString());
        Messages.clear();
        const QImage before = MapBitmap();
        Fill(c.Name, c.Location);
        SiteDialog->BtnAddSite->click();
        EXPECT_EQ(MessageTexts(), c.Messages);
        for (const TMessage& message : Messages)
            EXPECT_EQ(message.Caption, QStringLiteral(" Error! "));
        EXPECT_EQ(SiteDialog->LstSite->Count(), 0);
        EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("refused-add")));
        EXPECT_EQ(SiteDialog->EdtName->Text(), c.Name) << "the fields keep their text for correction";
        EXPECT_EQ(SiteDialog->EdtLocation->Text(), c.Location);
    }
}

TEST_F(SitesDialogTest, AddSiteTakesEveryIntegerTheFieldRuleAccepts)
{
    OpenOn(1000, false);
    struct TCase {
        QString Location;
        std::int16_t Value;
    };
    // The limits are those of the 16-bit field, not of the plasmid: 1200 and -5 are taken on a map
    // of 1000. Leading blanks, signs and hexadecimal work, as in $1F = 1 * 16 + 15 = 31.
    const TCase cases[] = {{"396", 396},    {" 12", 12},    {"+7", 7},         {"-5", -5},
                           {"$1F", 31},     {"$ff", 255},   {"32767", 32767}, {"-32768", -32768},
                           {"1200", 1200}, {"0", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Location.toStdString());
        Fill(QStringLiteral("SmaI"), c.Location);
        SiteDialog->BtnAddSite->click();
        ASSERT_GT(SiteDialog->LstSite->Count(), 0);
        EXPECT_EQ(Site(SiteDialog->LstSite->Count() - 1)->GetLocation(), c.Value);
    }
    // Ten sites are on the map by now, some of them drawn far outside it, and the picture must
    // still equal a full redraw.
    EXPECT_TRUE(Messages.empty());
    ExpectFreshRedrawPicture(QStringLiteral("add-integers"));
}

TEST_F(SitesDialogTest, AddSitePutsTheLabelAtItsDefaultPlace)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        OpenOn(1000, linear);
        Fill(QStringLiteral("BamHI"), QStringLiteral("396"));
        SiteDialog->ChkLocation->setChecked(true);
        SiteDialog->BtnAddSite->click();

        ASSERT_EQ(SiteDialog->LstSite->Count(), 1);
        TRstSite* site = Site(0);
        EXPECT_EQ(SiteDialog->LstSite->Text(0), QStringLiteral("BamHI"));
        EXPECT_EQ(site->text(), QStringLiteral("BamHI 396"));
        EXPECT_EQ(Platform::HintOf(site), QStringLiteral(" Site location: 396"));
        EXPECT_TRUE(site->isVisible());
        EXPECT_EQ(site->parentWidget(), PlasmidForm->Client);
        // Qt moves a raised widget to the end of its parent's children, so the last child is the
        // one on top.
        EXPECT_EQ(PlasmidForm->Client->children().last(), site) << "above the picture and every other control";
        // 396 of 1000 at radii 200, 160 and 150, or x = 20 + Round(198) below, on and at the line.
        const TPoint place = linear ? TPoint{218, 350} : TPoint{399, 380};
        // On the circle 396 of 1000 is 142.56 degrees from the top: x = 278 + 200 * 0.608 = 399.6
        // and y = 222 + 200 * 0.794 = 380.8. Both are cut, not rounded, which gives (399, 380).
        EXPECT_EQ(site->pos(), QPoint(place.x, place.y + 37));
        EXPECT_EQ(site->GetPoint(TFeaturePoint::fpSiteOuter), linear ? (TPoint{218, 310}) : (TPoint{375, 349}));
        EXPECT_EQ(site->GetPoint(TFeaturePoint::fpSiteBase), linear ? (TPoint{218, 300}) : (TPoint{369, 341}));
        EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("BamHI")) << "ready for a similar site";
        EXPECT_EQ(SiteDialog->EdtLocation->Text(), QStringLiteral("396"));
        ExpectFreshRedrawPicture(QStringLiteral("added"));
        SiteDialog->hide();
        // The list would otherwise keep the circular round's site, and the count of 1 would fail
        // in the linear round.
        SiteDialog->DeleteAll();
    }
}

TEST_F(SitesDialogTest, AddSiteKeepsTwentyCharactersOfALongName)
{
    OpenOn(1000, false);
    // The b's start at position 281, so a cut that kept the end of the name would show them. The
    // site and the list get 20 characters, but the field keeps all 300 for the user.
    const QString longName = QString(280, u'a') + QString(20, u'b');
    Fill(longName, QStringLiteral("40"));
    SiteDialog->BtnAddSite->click();
    ASSERT_EQ(SiteDialog->LstSite->Count(), 1);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Site(0)->GetSiteName(), QString(20, u'a'));
    EXPECT_EQ(SiteDialog->LstSite->Text(0), QString(20, u'a'));
    EXPECT_EQ(SiteDialog->EdtName->Text(), longName);
}

TEST_F(SitesDialogTest, AddSiteDoesNothingWithoutAPlasmid)
{
    SiteDialog->show();
    Fill(QStringLiteral("EcoRI"), QStringLiteral("10"));
    SiteDialog->BtnAddSite->click();
    // Fields that would normally bring two messages bring none here: the missing length is noticed
    // before the fields are looked at.
    Fill(QString(), QStringLiteral("x"));
    SiteDialog->BtnAddSite->click();
    EXPECT_EQ(SiteDialog->LstSite->Count(), 0);
    EXPECT_TRUE(Messages.empty()) << "no length: no message either";
}

TEST_F(SitesDialogTest, AddSiteReleasesTheCurrentEntry)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("EcoRI"), 10);
    ClickEntry(0);
    ASSERT_TRUE(SiteDialog->LstSite->Selected(0));
    ASSERT_EQ(SiteDialog->LstSite->Tag, 0);
    // The click on the entry loaded EcoRI and 10 into the fields, so this adds a second site with
    // the same name and location. Duplicates are allowed, and the old entry must no longer count
    // as the one being edited.
    SiteDialog->BtnAddSite->click();
    EXPECT_FALSE(SiteDialog->LstSite->Selected(0));
    EXPECT_EQ(SiteDialog->LstSite->Tag, -1);
    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI", "EcoRI"}));
}

TEST_F(SitesDialogTest, ClickingAnEntryLoadsItAndASecondClickReleasesIt)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("EcoRI"), 10);
    TRstSite* bam = AddSite(QStringLiteral("BamHI"), 396, true);
    AddSite(QStringLiteral("PstI"), 700);
    // Empties the fields so that what the click loads can be told from what AddSite typed. No
    // entry is selected at this point, so resetting the check box touches no site.
    Fill(QString(), QString());
    SiteDialog->ChkLocation->setChecked(false);
    const std::vector<TSiteState> before = AllSites();

    ClickEntry(1);
    EXPECT_EQ(SiteDialog->LstSite->Tag, 1);
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("BamHI"));
    EXPECT_EQ(SiteDialog->EdtLocation->Text(), QStringLiteral("396"));
    EXPECT_TRUE(SiteDialog->ChkLocation->isChecked());
    // Loading moves the focus to the name field, ready for typing. Asking the dialog for its focus
    // widget works even when its window isn't the active one.
    EXPECT_EQ(SiteDialog->focusWidget(), SiteDialog->EdtName);
    EXPECT_EQ(PlasmidForm->Client->children().last(), bam) << "the chosen label comes to the front";
    // Loading the check box set the label up again from its own fields: nothing moved.
    EXPECT_EQ(AllSites(), before);
    ExpectFreshRedrawPicture(QStringLiteral("loaded"));

    SiteDialog->EdtName->SetText(QStringLiteral("typed"));
    // The second click on the current entry sets the Tag back to -1 and drops what was typed from
    // any use: the site isn't changed, but the text stays in the field.
    ClickEntry(1);
    EXPECT_EQ(SiteDialog->LstSite->Tag, -1);
    EXPECT_FALSE(SiteDialog->LstSite->Selected(1));
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("typed")) << "the fields keep their text";
    EXPECT_EQ(AllSites(), before);

    ClickEntry(1);
    EXPECT_EQ(SiteDialog->LstSite->Tag, 1) << "a third click loads it again";
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("BamHI"));
}

TEST_F(SitesDialogTest, MovingThroughTheListWithTheKeysLoadsEachEntry)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("EcoRI"), 10);
    AddSite(QStringLiteral("BamHI"), 396, true);
    ClickEntry(0);
    // Loading the first entry has moved the focus away, but the key is sent straight to the list.
    // Moving the current entry has to load it just as a click does.
    QTest::keyClick(SiteDialog->LstSite, Qt::Key_Down);
    EXPECT_EQ(SiteDialog->LstSite->Tag, 1);
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("BamHI"));
    EXPECT_EQ(SiteDialog->EdtLocation->Text(), QStringLiteral("396"));
    EXPECT_TRUE(SiteDialog->ChkLocation->isChecked());
    QTest::keyClick(SiteDialog->LstSite, Qt::Key_Up);
    EXPECT_EQ(SiteDialog->LstSite->Tag, 0);
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("EcoRI"));
    EXPECT_FALSE(SiteDialog->ChkLocation->isChecked());
    ExpectFreshRedrawPicture(QStringLiteral("keys"));
}

TEST_F(SitesDialogTest, EnterInTheNameFieldKeepsTheLabelWhereItIs)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        OpenOn(1000, linear);
        AddGenes();
        // The genes were made behind the program's back, so one full redraw brings them onto the
        // picture before the sites draw their lines over it.
        GeneDialog->DrawGene();
        AddSite(QStringLiteral("EcoRI"), 100);
        TRstSite* site = AddSite(QStringLiteral("BamHI"), 200);
        const QPoint place = site->pos();

        // Name and location both change, but Enter is pressed in the name field: the line's points
        // follow the new location while the label stays at the place for 200.
        ChangeByEnter(1, QStringLiteral("BglII"), QStringLiteral("650"), SiteDialog->EdtName);

        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(site->pos(), place);
        EXPECT_EQ(site->GetSiteName(), QStringLiteral("BglII"));
        EXPECT_EQ(site->GetLocation(), 650);
        // 650 of 1000 is 234 degrees: x = 278 - 150 * 0.809 = 156.6 and y = 222 + 150 * 0.588 =
        // 310.2, cut to (156, 310). On the line it is 20 + 650 / 2 = 345.
        EXPECT_EQ(site->GetPoint(TFeaturePoint::fpSiteBase), linear ? (TPoint{345, 300}) : (TPoint{156, 310}));
        EXPECT_EQ(site->GetPoint(TFeaturePoint::fpSiteOuter), linear ? (TPoint{345, 310}) : (TPoint{148, 316}));
        EXPECT_EQ(SiteDialog->LstSite->Text(1), QStringLiteral("BglII"));
        // A completed change releases the entry and moves the focus to the Add button, so a second
        // Enter in the field would change nothing more.
        EXPECT_FALSE(SiteDialog->LstSite->Selected(1));
        EXPECT_EQ(SiteDialog->LstSite->Tag, -1);
        EXPECT_EQ(SiteDialog->focusWidget(), SiteDialog->BtnAddSite);
        EXPECT_EQ(SiteDialog->EdtLocation->Tag, 0);
        ExpectFreshRedrawPicture(QStringLiteral("enter-in-name"));
        SiteDialog->hide();
        PlasmidForm->ClearAll();
    }
}

TEST_F(SitesDialogTest, EnterInTheLocationFieldTakesTheLabelToTheNewPlace)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        OpenOn(1000, linear);
        AddGenes();
        GeneDialog->DrawGene();
        TRstSite* site = AddSite(QStringLiteral("BamHI"), 200, true);
        AddSite(QStringLiteral("EcoRI"), 210);

        ChangeByEnter(0, QStringLiteral("BamHI"), QStringLiteral("650"), SiteDialog->EdtLocation);

        // The new default place at radius 200: 278 - 161.8 = 116.2 and 222 + 117.6 = 339.6, cut to
        // (116, 339). Comparing with the test above shows that the field in which Enter is pressed
        // makes the difference.
        const TPoint place = linear ? TPoint{345, 350} : TPoint{116, 339};
        EXPECT_EQ(site->pos(), QPoint(place.x, place.y + 37));
        EXPECT_EQ(site->text(), QStringLiteral("BamHI 650"));
        EXPECT_EQ(Platform::HintOf(site), QStringLiteral(" Site location: 650"));
        EXPECT_EQ(site->GetPoint(TFeaturePoint::fpSiteBase), linear ? (TPoint{345, 300}) : (TPoint{156, 310}));
        EXPECT_EQ(SiteDialog->EdtLocation->Tag, 0) << "only while the key is handled";
        EXPECT_FALSE(SiteDialog->LstSite->Selected(0));
        ExpectFreshRedrawPicture(QStringLiteral("enter-in-location"));
        SiteDialog->hide();
        PlasmidForm->ClearAll();
    }
}

TEST_F(SitesDialogTest, TheLocationFieldMarksTheEnterItHandles)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("BamHI"), 200);
    std::vector<int> tagsAtMessages;
    // The Tag is back at 0 by the time keyClick returns, so it can't be seen from outside. A
    // message is shown in the middle of the handling, and this replacement notes the Tag at that
    // moment.
    const Platform::TMessageShower recorder = Platform::SetMessageShower(
        [&](const QString&, const QString&) { tagsAtMessages.push_back(SiteDialog->EdtLocation->Tag); });

    ChangeByEnter(0, QStringLiteral("BamHI"), QStringLiteral("bad"), SiteDialog->EdtLocation);
    EXPECT_EQ(SiteDialog->EdtLocation->Tag, 0);
    // The refused change left the entry selected, so Enter in the other field reaches the same
    // check and gives a second message, now with the Tag at 0.
    QTest::keyClick(SiteDialog->EdtName, Qt::Key_Return);
    EXPECT_EQ(tagsAtMessages, (std::vector<int>{1, 0}));
    // The earlier receiver has to come back before the test ends, because the lambda refers to a
    // local vector.
    Platform::SetMessageShower(recorder);

    // Other keys in the location field leave no mark either.
    QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_A);
    EXPECT_EQ(SiteDialog->EdtLocation->Tag, 0);
}

TEST_F(SitesDialogTest, EnterWithoutASelectedCurrentEntryChangesNothing)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("BamHI"), 200);
    AddSite(QStringLiteral("EcoRI"), 300);
    const std::vector<TSiteState> before = AllSites();
    const QImage picture = MapBitmap();

    // No entry selected, with good fields and with bad ones: not even a message.
    for (const QString& location : {QStringLiteral("500"), QStringLiteral("bad")}) {
        // Clearing the selection doesn't by itself unset the list's current index, so Enter has to
        // look at the selection too. Bad fields then go unnoticed, since there is no site to check
        // them for.
        SiteDialog->LstSite->clearSelection();
        Fill(QStringLiteral("NotI"), location);
        QTest::keyClick(SiteDialog->EdtName, Qt::Key_Return);
        QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_Return);
    }
    // The current entry released by a second click, another one still selected.
    ClickEntry(0);
    // The first Ctrl-click adds entry 1 to the selection and makes it current, the second takes it
    // out again. Entry 0 is still selected, but the current index is 1; Enter must neither fall
    // back to entry 0 nor use the unselected entry 1.
    ClickEntry(1, Qt::ControlModifier);
    ClickEntry(1, Qt::ControlModifier);
    ASSERT_EQ(SiteDialog->LstSite->ItemIndex(), 1);
    ASSERT_FALSE(SiteDialog->LstSite->Selected(1));
    Fill(QStringLiteral("NotI"), QStringLiteral("500"));
    QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_Return);

    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(AllSites(), before);
    EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("enter-nothing")));
    EXPECT_EQ(SiteDialog->EdtLocation->Tag, 0);
}

// Bad fields refused by each way of changing a site: Enter in either field and "Show location".
TEST_F(SitesDialogTest, BadInputChangesNoSite)
{
    struct TCase {
        QString Name;
        QString Location;
        std::vector<QString> Messages;
    };
    // The same rules as for adding: missing values first, then the number, with both messages for
    // an empty name and "12a". "1e3" is no whole number here, although it reads as 1000 in
    // scientific form.
    const TCase cases[] = {
        {"BamHI", "12a", {IntegersOnly}},
        {"BamHI", "$", {IntegersOnly}},
        {"BamHI", "70000", {IntegersOnly}},
        {"BamHI", "", {AllValues}},
        {"", "396", {AllValues}},
        {"", "", {AllValues}},
        {"", "12a", {AllValues, IntegersOnly}},
        {QString(300, u'Z'), "1e3", {IntegersOnly}},
    };
    enum class TWay { EnterInName, EnterInLocation, ShowLocation };
    OpenOn(1000, false);
    AddSite(QStringLiteral("BamHI"), 396);
    AddSite(QStringLiteral("EcoRI"), 500, true);
    for (const TWay way : {TWay::EnterInName, TWay::EnterInLocation, TWay::ShowLocation}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << " name \""
                                            << c.Name.left(20).toStdString() << "\" location \""
                                            << c.Location.toStdString() << "\"");
            // Taken before the click, so the comparison also proves that loading the entry changed
            // nothing.
            const std::vector<TSiteState> before = AllSites();
            const QImage picture = MapBitmap();
            ClickEntry(0);
            ASSERT_TRUE(SiteDialog->LstSite->Selected(0));
            // Cleared after loading, so just the messages of the refused change are counted.
            Messages.clear();
            Fill(c.Name, c.Location);
            switch (way) {
            case TWay::EnterInName:
                QTest::keyClick(SiteDialog->EdtName, Qt::Key_Return);
                break;
            case TWay::EnterInLocation:
                QTest::keyClick(SiteDialog->EdtLocation, Qt::Key_Return);
                break;
            case TWay::ShowLocation:
                QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
                break;
            }
            EXPECT_EQ(MessageTexts(), c.Messages);
            // One state covers all eight inputs in each of the three ways: a check that came after
            // the first assignment would leave a half-changed site here.
            EXPECT_EQ(AllSites(), before);
            EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("bad-input")));
            EXPECT_EQ(SiteDialog->EdtName->Text(), c.Name);
            EXPECT_EQ(SiteDialog->EdtLocation->Text(), c.Location);
            EXPECT_TRUE(SiteDialog->LstSite->Selected(0)) << "still the site being edited";
            ClickEntry(0); // release it for the next case
        }
    }
}

TEST_F(SitesDialogTest, ShowLocationSetsTheSelectedSiteUpAgain)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        OpenOn(1000, linear);
        AddGenes();
        GeneDialog->DrawGene();
        AddSite(QStringLiteral("EcoRI"), 90);
        TRstSite* site = AddSite(QStringLiteral("BamHI"), 396);
        const QPoint place = site->pos();
        // The width with the location hidden; showing it has to measure the caption again and
        // widen the box.
        const int narrow = site->width();

        ClickEntry(1);
        QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
        EXPECT_TRUE(SiteDialog->ChkLocation->isChecked());
        EXPECT_TRUE(site->GetShowLocation());
        EXPECT_EQ(site->text(), QStringLiteral("BamHI 396"));
        EXPECT_GT(site->width(), narrow);
        EXPECT_EQ(site->pos(), place) << "the label keeps its place";
        // Unlike Enter, the check box doesn't release the entry, so the user can go on editing the
        // same site. The next step relies on this and changes the name without clicking the entry
        // again.
        EXPECT_TRUE(SiteDialog->LstSite->Selected(1)) << "the entry stays selected";
        EXPECT_EQ(SiteDialog->focusWidget(), SiteDialog->EdtName);
        ExpectFreshRedrawPicture(QStringLiteral("show-location-on"));

        // The check box also takes the other fields, as typed.
        SiteDialog->EdtName->SetText(QStringLiteral("BamHI-2"));
        QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
        EXPECT_FALSE(site->GetShowLocation());
        EXPECT_EQ(site->text(), QStringLiteral("BamHI-2"));
        EXPECT_EQ(SiteDialog->LstSite->Text(1), QStringLiteral("BamHI-2"));
        ExpectFreshRedrawPicture(QStringLiteral("show-location-off"));

        // Without a selected entry the check box changes no site.
        ClickEntry(1);
        // The click just before was the second one on the current entry and released it. The box
        // may still change its own tick, but that must reach no site.
        const std::vector<TSiteState> before = AllSites();
        QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
        EXPECT_EQ(AllSites(), before);
        EXPECT_TRUE(Messages.empty());
        SiteDialog->hide();
        PlasmidForm->ClearAll();
        SiteDialog->ChkLocation->setChecked(false);
    }
}

TEST_F(SitesDialogTest, DeleteRemovesEverySelectedSite)
{
    OpenOn(1000, false);
    AddGenes();
    GeneDialog->DrawGene();
    const QStringList names{"EcoRI", "BamHI", "PstI", "SalI", "XbaI"};
    // QPointer turns null when its label is destroyed, so deletion can be checked without touching
    // freed memory.
    std::vector<QPointer<TRstSite>> labels;
    for (int i = 0; i < names.size(); ++i)
        labels.emplace_back(AddSite(names[i], 100 + 150 * i, i % 2 == 0));

    // Entries 3 and 4 are neighbours on purpose of the check: once 3 is removed, 4 moves up into
    // its place, and a loop that simply went on counting upwards would skip it. EcoRI and PstI,
    // entries 0 and 2, have to remain.
    ClickEntry(1);
    ClickEntry(3, Qt::ControlModifier);
    ClickEntry(4, Qt::ControlModifier);
    SiteDialog->BtnDelete->click();

    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI", "PstI"}));
    EXPECT_TRUE(labels[1].isNull());
    EXPECT_TRUE(labels[3].isNull());
    EXPECT_TRUE(labels[4].isNull());
    EXPECT_EQ(Site(0), labels[0].data());
    EXPECT_EQ(Site(1), labels[2].data());
    EXPECT_TRUE(SiteDialog->EdtName->Text().isEmpty());
    EXPECT_TRUE(SiteDialog->EdtLocation->Text().isEmpty());
    EXPECT_FALSE(SiteDialog->ChkLocation->isChecked());
    EXPECT_EQ(SiteDialog->LstSite->Tag, -1);
    EXPECT_FALSE(SiteDialog->LstSite->Selected(0));
    EXPECT_FALSE(SiteDialog->LstSite->Selected(1));
    // Delete unticks the check box, which can trigger the same handler as a user's click. That
    // must find no selected entry, or a remaining site would lose its shown location.
    EXPECT_TRUE(labels[0]->GetShowLocation()) << "clearing the check box changed no remaining site";
    EXPECT_TRUE(Messages.empty());
    ExpectFreshRedrawPicture(QStringLiteral("deleted"));

    // With nothing selected only the fields are cleared.
    Fill(QStringLiteral("x"), QStringLiteral("1"));
    SiteDialog->BtnDelete->click();
    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI", "PstI"}));
    EXPECT_TRUE(SiteDialog->EdtName->Text().isEmpty());
}

TEST_F(SitesDialogTest, UndoAllRestoresTheSitesOfTheOpening)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        DefinePlasmid(QStringLiteral("pUndo"), 1000, linear);
        AddGenes();
        GeneDialog->DrawGene();
        SiteDialog->show();
        AddSite(QStringLiteral("EcoRI"), 50);
        AddSite(QStringLiteral("BamHI"), 396, true);
        AddSite(QStringLiteral("PstI"), 720);
        AddSite(QStringLiteral("HindIII"), -20, true);
        SiteDialog->hide();
        // The drag is done while the dialog is hidden, so the next opening records a place that
        // can't be worked out from the location. Undo All has to restore it from the snapshot.
        DragLabel(Site(2), {-35, 40}); // a place that is not the default one
        const std::vector<TSiteState> opening = AllSites();
        std::vector<QPointer<TRstSite>> oldLabels;
        for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
            oldLabels.emplace_back(Site(i));

        SiteDialog->show();
        // The dialog's Tag holds the number of sites at the opening and agrees with the size of
        // the snapshot.
        EXPECT_EQ(SiteDialog->Tag, 4);
        EXPECT_EQ(SiteDialog->Snapshot.size(), 4u);
        // From here each kind of change is made once or more: add, both ways of Enter, the check
        // box, drags of an old and a new label, and a delete.
        AddSite(QStringLiteral("NotI"), 900);
        ChangeByEnter(0, QStringLiteral("EcoRV"), QStringLiteral("60"), SiteDialog->EdtName);
        ChangeByEnter(1, QStringLiteral("BamHI"), QStringLiteral("500"), SiteDialog->EdtLocation);
        ClickEntry(3);
        QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
        DragLabel(Site(0), {20, 20});
        DragLabel(Site(4), {-50, 10});
        ClickEntry(2);
        SiteDialog->BtnDelete->click();
        // Four plus one added minus one deleted is four again, the same as at the opening. The
        // count alone can't show that Undo All worked; the states compared below do.
        ASSERT_EQ(SiteDialog->LstSite->Count(), 4);

        SiteDialog->BtnCancel->click();

        EXPECT_FALSE(SiteDialog->isVisible()) << "Undo All closes the dialog";
        EXPECT_EQ(AllSites(), opening);
        for (int i = 0; i < SiteDialog->LstSite->Count(); ++i) {
            EXPECT_TRUE(Site(i)->isVisible());
            EXPECT_EQ(Platform::HintOf(Site(i)), QStringLiteral(" Site location: %1").arg(opening[i].Location));
        }
        // Undo All removes the present labels and builds new ones, so pointers to labels from
        // before it must not be used again.
        for (const QPointer<TRstSite>& old : oldLabels)
            EXPECT_TRUE(old.isNull()) << "restored sites get new labels";
        EXPECT_TRUE(SiteDialog->Snapshot.empty()) << "dropped when the dialog is hidden";
        ExpectFreshRedrawPicture(QStringLiteral("undo-all"));
        PlasmidForm->ClearAll();
    }
}

TEST_F(SitesDialogTest, UndoAllRebuildsCaptionsInTheCurrentFont)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("BamHI"), 396, true);
    SiteDialog->hide();
    SiteDialog->show();
    // The font changes after the snapshot was taken. Undo All restores the fields and sets the
    // labels up again, so size and font follow the present choice and not that of the opening.
    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Arial"), 16, true);
    SiteDialog->BtnCancel->click();
    ASSERT_EQ(SiteDialog->LstSite->Count(), 1);
    EXPECT_EQ(Site(0)->font(), PlasmidForm->FontDialog1.Font);
    EXPECT_EQ(Site(0)->height(), 24);
    EXPECT_EQ(Site(0)->width(), Mapdraw::MeasureText(QStringLiteral("BamHI 396")));
}

TEST_F(SitesDialogTest, UndoAllTakesThreeHundredSites)
{
    DefinePlasmid(QStringLiteral("pMany"), 30000, false);
    SiteDialog->show();
    // The locations run from 0 to 29900, inside the length of 30000 and the 16-bit range. Every
    // third site shows its location.
    for (int i = 0; i < 300; ++i)
        AddSite(QStringLiteral("S%1").arg(i), 100 * i, i % 3 == 0);
    SiteDialog->hide();
    const std::vector<TSiteState> opening = AllSites();
    ASSERT_EQ(opening.size(), 300u);

    SiteDialog->show();
    EXPECT_EQ(SiteDialog->Tag, 300);
    SiteDialog->LstSite->selectAll();
    SiteDialog->BtnDelete->click();
    // The list is emptied and given one new site, so Undo All has to remove a site unknown to the
    // snapshot as well as bring back all 300 in their order.
    AddSite(QStringLiteral("Alone"), 5);
    ASSERT_EQ(SiteDialog->LstSite->Count(), 1);
    SiteDialog->BtnCancel->click();

    EXPECT_TRUE(Messages.empty()) << "no limit and no memory warning";
    EXPECT_EQ(AllSites(), opening);
    ExpectFreshRedrawPicture(QStringLiteral("undo-300"));
}

TEST_F(SitesDialogTest, OkAndTheTitleBarKeepTheChanges)
{
    DefinePlasmid(QStringLiteral("pOk"), 1000, false);
    AnswerModal([this](QDialog&) {
        AddSite(QStringLiteral("EcoRI"), 10);
        // OK just closes the dialog: changes have been made on the map as they were entered, and
        // hiding drops the snapshot.
        SiteDialog->BtnUpdate->click();
        EXPECT_FALSE(SiteDialog->isVisible());
    });
    PlasmidForm->Site1Click();
    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI"}));
    EXPECT_TRUE(SiteDialog->Snapshot.empty());

    AnswerModal([this](QDialog& dialog) {
        // Each opening takes a new snapshot, here with the one site kept by OK before.
        EXPECT_EQ(SiteDialog->Snapshot.size(), 1u);
        AddSite(QStringLiteral("BamHI"), 20);
        // Closing from the title bar keeps the changes, whereas in the parameters dialog it acts
        // as Cancel.
        dialog.close();
    });
    PlasmidForm->Site1Click();
    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI", "BamHI"}));

    AnswerModal([this](QDialog&) {
        AddSite(QStringLiteral("PstI"), 30);
        // Undo goes back to the latest opening and no further: PstI goes, while the two sites from
        // the earlier openings stay.
        SiteDialog->BtnCancel->click();
    });
    PlasmidForm->Site1Click();
    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"EcoRI", "BamHI"}));
    ExpectFreshRedrawPicture(QStringLiteral("ok-and-close"));
}

TEST_F(SitesDialogTest, HelpShowsTheSitesContext)
{
    SiteDialog->show();
    // Help works without a plasmid and gives no message. The window it opens is hidden again in
    // TearDown.
    SiteDialog->BtnHelp->click();
    ASSERT_NE(Platform::HelpWindow(), nullptr);
    EXPECT_EQ(Platform::HelpWindow()->CurrentContext(), 7);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SitesDialogTest, ReCalcLinesPutsEveryLabelBackAtItsDefaultPlace)
{
    OpenOn(1000, false);
    AddGenes();
    GeneDialog->DrawGene();
    AddSite(QStringLiteral("EcoRI"), 50);
    AddSite(QStringLiteral("BamHI"), 396, true);
    AddSite(QStringLiteral("PstI"), 720);
    ChangeByEnter(1, QStringLiteral("BamHI"), QStringLiteral("420"), SiteDialog->EdtName); // label stays
    SiteDialog->hide();
    DragLabel(Site(0), {60, 30});
    // ReCalcLines moves labels but doesn't measure them again, so the sizes are noted to compare
    // with later.
    const std::vector<QSize> sizes{Site(0)->size(), Site(1)->size(), Site(2)->size()};

    // The homes of 50, 420 and 720 of 1000: at radius 200, and below the line at x = 20 + Round(p / 2).
    const TPoint circularHomes[] = {{339, 31}, {374, 397}, {81, 259}};
    const int linearX[] = {45, 230, 380};
    // At this point one label has been dragged and one kept its place through a change of
    // location, so both are away from home; the third already sits there and must not move.
    SiteDialog->ReCalcLines();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPoint place = circularHomes[i];
        EXPECT_EQ(Site(i)->pos(), QPoint(place.x, place.y + 37));
        EXPECT_EQ(Site(i)->GetPoint(TFeaturePoint::fpLabelPos), place);
        EXPECT_EQ(Site(i)->size(), sizes[static_cast<std::size_t>(i)]);
    }
    ExpectFreshRedrawPicture(QStringLiteral("recalc"));

    // A new map kind accepted in the parameters dialog: redraw, then every label to its new place.
    DefinePlasmid(QStringLiteral("pSites"), 1000, true);
    for (int i = 0; i < 3; ++i) {
        // On the line the places are 20 + 25, 20 + 210 and 20 + 360, in the order of the list.
        EXPECT_EQ(Site(i)->pos(), QPoint(linearX[i], 350 + 37));
        EXPECT_EQ(Site(i)->GetPoint(TFeaturePoint::fpSiteBase), (TPoint{linearX[i], 300}));
    }
    ExpectFreshRedrawPicture(QStringLiteral("recalc-linear"));
}

TEST_F(SitesDialogTest, DeleteAllRemovesEverySiteAndLine)
{
    OpenOn(1000, false);
    AddSite(QStringLiteral("EcoRI"), 50);
    AddSite(QStringLiteral("BamHI"), 396, true);
    const QPointer<TRstSite> label = Site(0);
    ClickEntry(1);
    SiteDialog->hide();
    // Kept to show at the end that the picture did change. Without it the test would also pass if
    // the lines had never been drawn.
    const QImage withLines = MapBitmap();

    SiteDialog->DeleteAll();
    EXPECT_EQ(SiteDialog->LstSite->Count(), 0);
    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(SiteDialog->EdtName->Text(), QStringLiteral("BamHI")) << "the fields are left as they are";
    // Delete resets the fields and this Tag, but DeleteAll leaves both alone, even with the list
    // now empty. The fixture's SetUp puts them back for the next test.
    EXPECT_EQ(SiteDialog->LstSite->Tag, 1);
    ExpectFreshRedrawPicture(QStringLiteral("delete-all"));
    EXPECT_FALSE(MapBitmap() == withLines) << "the lines were on the map before";
}

// No genes here: their shapes follow a fragment edit only through the genes' own update.
TEST_F(SitesDialogTest, ModifyLengthAfterADeletedFragment)
{
    OpenOn(1000, false);
    // The locations lie just outside, on and inside the fragment from 100 to 200, so both of its
    // ends are tested.
    AddSite(QStringLiteral("Before"), 99);
    AddSite(QStringLiteral("Start"), 100);
    AddSite(QStringLiteral("Inside"), 150);
    AddSite(QStringLiteral("End"), 200);
    TRstSite* after = AddSite(QStringLiteral("After"), 250, true);
    AddSite(QStringLiteral("Late"), 900);
    SiteDialog->hide();
    // Moves a label whose location won't change, to show that it too is sent home by the new
    // length.
    DragLabel(Site(0), {30, 30});
    const QSize afterSize = after->size();

    // The fragment command writes the new length first, then the sites follow.
    ParaDialog->PlasmidLength->SetText(QStringLiteral("900"));
    // With 0 as the last argument the first two are the ends of a removed fragment. Sites from 100
    // to 200 go, both ends included, and later ones move down by 200 - 100: 250 becomes 150 and
    // 900 becomes 800. The length field must already hold 900, since the new places are worked out
    // from it.
    SiteDialog->ModifyLength(100, 200, 0);

    EXPECT_EQ(EntryTexts(), (std::vector<QString>{"Before", "After", "Late"}));
    EXPECT_EQ(Site(0)->GetLocation(), 99);
    EXPECT_EQ(Site(1)->GetLocation(), 150);
    EXPECT_EQ(Site(2)->GetLocation(), 800);
    EXPECT_EQ(after->text(), QStringLiteral("After 150"));
    EXPECT_EQ(Platform::HintOf(after), QStringLiteral(" Site location: 150"));
    // The caption is renewed without measuring it again.
    EXPECT_EQ(after->size(), afterSize) << "the label keeps its size";
    EXPECT_EQ(Platform::HintOf(Site(0)), QStringLiteral(" Site location: 99"));
    // 99, 150 and 800 of the new length 900, at radius 200.
    const TPoint homes[] = {{405, 67}, {451, 122}, {149, 68}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Site(i)->pos(), QPoint(homes[i].x, homes[i].y + 37)) << "entry " << i;
    // The lines of the removed sites are gone and the others follow the new length even before the
    // command's full redraw.
    ExpectFreshRedrawPicture(QStringLiteral("modify-delete"));
}

TEST_F(SitesDialogTest, ModifyLengthAfterAnInsertedFragment)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        OpenOn(1000, linear);
        AddSite(QStringLiteral("Early"), 5);
        AddSite(QStringLiteral("AtA"), 100);
        AddSite(QStringLiteral("Next"), 101, true);
        AddSite(QStringLiteral("Last"), 1000);
        SiteDialog->hide();

        ParaDialog->PlasmidLength->SetText(QStringLiteral("1050"));
        // With 1 as the last argument the second is the number of bases inserted, not an end.
        // Sites beyond 100 move up by 50, so 101 becomes 151 and 1000 becomes 1050, while a site
        // exactly at 100 stays.
        SiteDialog->ModifyLength(100, 50, 1);
        GeneDialog->DrawGene();

        EXPECT_EQ(EntryTexts(), (std::vector<QString>{"Early", "AtA", "Next", "Last"}));
        EXPECT_EQ(Site(0)->GetLocation(), 5);
        EXPECT_EQ(Site(1)->GetLocation(), 100);
        EXPECT_EQ(Site(2)->GetLocation(), 151);
        EXPECT_EQ(Site(2)->text(), QStringLiteral("Next 151"));
        EXPECT_EQ(Site(3)->GetLocation(), 1050);
        EXPECT_EQ(Site(3)->text(), QStringLiteral("Last"));
        // 5, 100, 151 and 1050 of the new length 1050: the label corner and the point on the
        // backbone. Position L is back at the top, where cos lands a hair below 0 and x truncates
        // to 277 at radius 200.
        struct THome {
            TPoint Place, Base;
        };
        const THome circular[] = {{{283, 22}, {282, 72}}, {{390, 56}, {362, 98}}, {{435, 98}, {395, 129}},
                                  {{277, 22}, {278, 72}}};
        // x is 20 + Round(location * 500 / 1050): 100 gives 47.6 and so 68, 151 gives 71.9 and so
        // 92, and the last base ends at 20 + 500 = 520.
        const THome onTheLine[] = {{{22, 350}, {22, 300}}, {{68, 350}, {68, 300}}, {{92, 350}, {92, 300}},
                                   {{520, 350}, {520, 300}}};
        for (int i = 0; i < 4; ++i) {
            const THome& home = linear ? onTheLine[i] : circular[i];
            EXPECT_EQ(Site(i)->pos(), QPoint(home.Place.x, home.Place.y + 37)) << "entry " << i;
            EXPECT_EQ(Site(i)->GetPoint(TFeaturePoint::fpSiteBase), home.Base) << "entry " << i;
        }
        ExpectFreshRedrawPicture(QStringLiteral("modify-insert"));
        PlasmidForm->ClearAll();
    }
}

// A long session of every operation, with no full redraw in between: the map must still be what
// a full redraw draws.
TEST_F(SitesDialogTest, ASessionOfEveryOperationLeavesTheFreshRedrawPicture)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        DefinePlasmid(QStringLiteral("pSession"), 4000, linear);
        AddGenes();
        GeneDialog->DrawGene();
        AnswerModal([this](QDialog&) {
            const QStringList names{"EcoRI", "BamHI", "PstI", "SalI", "XbaI", "HindIII", "NotI", "KpnI"};
            // Eight sites from 250 to 3610 on a length of 4000, with the locations of entries 1, 4
            // and 7 shown. The genes lie between 120 and 850, near the first two sites.
            for (int i = 0; i < names.size(); ++i)
                AddSite(names[i], 250 + 480 * i, i % 3 == 1);
            ChangeByEnter(2, QStringLiteral("PstI"), QStringLiteral("1300"), SiteDialog->EdtName);
            ChangeByEnter(5, QStringLiteral("HindIII"), QStringLiteral("90"), SiteDialog->EdtLocation);
            ClickEntry(6);
            QTest::mouseClick(SiteDialog->ChkLocation, Qt::LeftButton);
            DragLabel(Site(3), {-40, 25});
            // A plain click replaces the selection, so entry 6, still selected after the check
            // box, isn't deleted along with 0 and 4.
            ClickEntry(0);
            ClickEntry(4, Qt::ControlModifier);
            SiteDialog->BtnDelete->click();
            SiteDialog->BtnUpdate->click();
        });
        PlasmidForm->Site1Click();
        // Eight sites less the two deleted ones. The states noted next are what the second
        // opening's snapshot should hold.
        ASSERT_EQ(SiteDialog->LstSite->Count(), 6);
        const std::vector<TSiteState> kept = AllSites();

        AnswerModal([this](QDialog&) {
            AddSite(QStringLiteral("SmaI"), 3999);
            // Entry 0 is now BamHI, since EcoRI was deleted in the first opening. -300 puts the
            // site before the start of the map, a place that Undo All must also erase cleanly.
            ChangeByEnter(0, QStringLiteral("Bam"), QStringLiteral("-300"), SiteDialog->EdtLocation);
            ClickEntry(1);
            SiteDialog->BtnDelete->click();
            SiteDialog->BtnCancel->click();
        });
        PlasmidForm->Site1Click();
        EXPECT_EQ(AllSites(), kept);
        EXPECT_TRUE(Messages.empty());
        // The first comparison with a full redraw since the genes were drawn, so a leftover line
        // from any step of either opening would show here.
        ExpectFreshRedrawPicture(QStringLiteral("session"));
        PlasmidForm->ClearAll();
    }
}
