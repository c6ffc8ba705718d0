// Data > Set origin: the menu entry on circular maps only, the dialog's controls, keys and help,
// the positions it refuses with their messages, and a position set as the new 0 through it, one
// step of the history, the map drawn as a fresh redraw draws it.

#include "ControlPlaces.h"
#include "DocumentBuilder.h"
#include "Drawform/Drawform.h"
#include "Map/DefaultPlaces.h"
#include "Mapview/MapView.h"
#include "Origindia/Origindia.h"
#include "Platform/Help.h"
#include "ProgramFixture.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <algorithm>

namespace {

namespace Doc = DocumentBuilder;

class OriginDialogTest : public ProgramTest {
protected:
    static TOriginDialog* Dialog() { return OriginDialog; }
    static const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }

    // A 5000 bp circular map with a site, an MCS and a gene through position 0.
    void BuildMap()
    {
        DefinePlasmid(QStringLiteral("pOri"), 5000, false);
        Doc::AddSite(QStringLiteral("EcoRI"), 1500);
        Doc::AddMcs(1000, 1400, {QStringLiteral("BamHI")});
        Doc::AddGene(QStringLiteral("bla"), 4800, 200, 1, 2);
        Document::TGene bla = Data().Genes.at(0);
        bla.ThroughOrigin = true;
        const Map::TGeneLabelPlaces home = Map::DefaultGeneLabelPlaces(5000, bla);
        bla.CircLabel = home.Circ;
        bla.LinLabel = home.Lin;
        PlasmidForm->Document.SetGene(0, bla);
    }

    // Data > Set origin with the position typed and the script's key or button.
    void RunDialog(const QString& position, std::function<void()> press)
    {
        AnswerModal([position, press](QDialog&) {
            Dialog()->Edit1->SetText(position);
            press();
        });
        PlasmidForm->SetOrigin1Click();
    }
    void RunSet(const QString& position)
    {
        RunDialog(position, [] {
            QTest::mouseClick(Dialog()->Button2, Qt::LeftButton);
            EXPECT_FALSE(Dialog()->isVisible()) << "Set closes the dialog";
        });
    }

    void ExpectFreshRedrawPicture(const QString& name)
    {
        const QImage after = MapBitmap();
        PlasmidForm->Image1->Redraw();
        EXPECT_TRUE(SameImage(after, MapBitmap(), name)) << name.toStdString();
    }
};

TEST_F(OriginDialogTest, TheMenuEntryIsThereForACircularPlasmidOnly)
{
    QAction* entry = PlasmidForm->SetOrigin1;
    EXPECT_EQ(entry->text(), QStringLiteral("Set &origin..."));
    EXPECT_FALSE(entry->isEnabled()) << "no plasmid";
    DefinePlasmid(QStringLiteral("pOri"), 5000, true);
    EXPECT_FALSE(entry->isEnabled()) << "a linear map";
    PlasmidForm->SpeedButton5Click();
    EXPECT_TRUE(entry->isEnabled()) << "switched to circular";
    PlasmidForm->SpeedButton5Click();
    EXPECT_FALSE(entry->isEnabled()) << "and back";
    PlasmidForm->Undo1Click();
    EXPECT_TRUE(entry->isEnabled()) << "the switch undone";
}

TEST_F(OriginDialogTest, TheDialogLooksLikeTheFragmentDialogs)
{
    TOriginDialog* d = Dialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Set origin"));
    EXPECT_EQ(d->size(), QSize(262, 137));
    EXPECT_EQ(d->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(d->font().pixelSize(), 11);
    const TControlPlace places[] = {
        {d->Label1, {8, 25, 0, 0}, QStringLiteral("New position 0")},
        {d->Edit1, {86, 20, 85, 20}},
        {d->Label2, {8, 56, 163, 70}},
        {d->Button2, {181, 12, 70, 30}, QStringLiteral("&Set")},
        {d->Button1, {181, 52, 70, 30}, QStringLiteral("&Cancel")},
        {d->Button4, {181, 98, 70, 30}, QStringLiteral("&Help")},
    };
    ExpectControlPlaces(places);
    EXPECT_LE(d->Label1->geometry().right(), d->Edit1->x()) << "the caption fits before the field";
    EXPECT_EQ(d->Label1->buddy(), d->Edit1);
    EXPECT_GE(d->Label2->heightForWidth(d->Label2->width()), 0);
    EXPECT_LE(d->Label2->heightForWidth(d->Label2->width()), d->Label2->height()) << "the note fits";

    const std::vector<QWidget*> expected{d->Edit1, d->Button2, d->Button1, d->Button4};
    std::vector<QWidget*> order;
    QWidget* w = d->Edit1;
    do {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != d->Edit1 && order.size() < expected.size() + 1);
    EXPECT_EQ(order, expected) << "Tab from the field through Set, Cancel and Help";

    d->Button4Click();
    EXPECT_EQ(Platform::HelpWindow()->CurrentContext(), 14);
    Platform::HelpWindow()->hide();
    QFile help(QStringLiteral(":/help/orbimap.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray text = help.readAll();
    EXPECT_TRUE(text.contains("<a name=\"context-14\">Set origin dialog</a>"));
    EXPECT_TRUE(text.contains("<a href=\"#context-14\">")) << "listed in the contents";
}

TEST_F(OriginDialogTest, APositionOutsideThePlasmidOrNoNumberIsRefusedAndTheDialogStays)
{
    struct TRefusal {
        const char* Position;
        const char* Message;
    };
    const TRefusal refusals[] = {
        {"", "Must supply all values"},
        {"12a", "Must supply integer values only!"},
        {"1e3", "Must supply integer values only!"},
        {"-1", "No negative values allowed"},
        {"-70000", "No negative values allowed"},
        {"5001", "Position exceeds plasmidlength"},
        {"70000", "Position exceeds plasmidlength"},
        {"99999999999", "Position exceeds plasmidlength"},
    };
    BuildMap();
    const Document::TDocumentData before = Data();
    const QString undoName = PlasmidForm->Document.UndoName();
    for (const TRefusal& r : refusals) {
        SCOPED_TRACE(r.Position);
        Messages.clear();
        RunDialog(QString::fromLatin1(r.Position), [] {
            Dialog()->Button2Click();
            EXPECT_TRUE(Dialog()->isVisible()) << "open for correction";
        });
        EXPECT_EQ(Messages, std::vector<TMessage>({{QString::fromLatin1(r.Message), QStringLiteral(" Error! ")}}));
        EXPECT_EQ(Data(), before);
        EXPECT_EQ(PlasmidForm->Document.UndoName(), undoName);
    }
}

TEST_F(OriginDialogTest, SetTurnsTheMapInOneStepAndClosesTheDialog)
{
    BuildMap();
    const Document::TDocumentData built = Data();
    RunSet(QStringLiteral("1200"));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Data().Sites.at(0).Location, 300);
    EXPECT_EQ(Data().Mcs->Start, 4800);
    EXPECT_EQ(Data().Mcs->End, 200);
    const Document::TGene& bla = Data().Genes.at(0);
    EXPECT_EQ(bla.Start, 3600);
    EXPECT_EQ(bla.End, 4000);
    EXPECT_FALSE(bla.ThroughOrigin);
    EXPECT_EQ(PlasmidForm->Undo1->text(), QStringLiteral("&Undo Set origin 1200"));
    ExpectFreshRedrawPicture(QStringLiteral("origin-1200"));

    // Set back, with Enter in the field, the map is the one built.
    const Document::TDocumentData turned = Data();
    RunDialog(QStringLiteral("3800"), [] {
        QTest::keyClick(Dialog()->Edit1, Qt::Key_Return);
        EXPECT_FALSE(Dialog()->isVisible());
    });
    EXPECT_EQ(Data(), built);
    PlasmidForm->Undo1Click();
    EXPECT_EQ(Data(), turned);
    PlasmidForm->Undo1Click();
    PlasmidForm->Redo1Click();
    EXPECT_EQ(Data(), turned);
    ExpectFreshRedrawPicture(QStringLiteral("origin-redone"));
}

TEST_F(OriginDialogTest, CancelEscapeAndTheOldOriginChangeNothing)
{
    BuildMap();
    const Document::TDocumentData before = Data();
    const QString undoName = PlasmidForm->Document.UndoName();
    RunDialog(QStringLiteral("1200"), [] {
        QTest::mouseClick(Dialog()->Button1, Qt::LeftButton);
        EXPECT_FALSE(Dialog()->isVisible()) << "Cancel";
    });
    RunDialog(QStringLiteral("1200"), [] {
        QTest::keyClick(Dialog()->Edit1, Qt::Key_Escape);
        EXPECT_FALSE(Dialog()->isVisible()) << "Escape";
    });
    for (const char* origin : {"0", "5000", " +0"})
        RunDialog(QString::fromLatin1(origin), [origin] {
            Dialog()->Button2Click();
            EXPECT_FALSE(Dialog()->isVisible()) << origin;
        });
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Data(), before);
    EXPECT_EQ(PlasmidForm->Document.UndoName(), undoName) << "no step";
}

TEST_F(OriginDialogTest, TheFieldStartsEmptyEachTime)
{
    BuildMap();
    RunSet(QStringLiteral("1200"));
    AnswerModal([](QDialog&) {
        EXPECT_TRUE(Dialog()->Edit1->Text().isEmpty()) << "the same position again would turn the map again";
        EXPECT_EQ(Dialog()->focusWidget(), Dialog()->Edit1);
        Dialog()->Button1Click();
    });
    PlasmidForm->SetOrigin1Click();
}

} // namespace
