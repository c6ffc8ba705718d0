// Own colours as the user meets them. The genes dialog's Fill and Outline buttons give the selected
// gene, or the next one added, a colour from the colour dialog or back the style's; the style
// list's pictures show them; a chosen marker colour is taken one step off it and the dialog says
// so. The sites dialog's Colour button gives a site's caption a colour, kept by Undo All's
// snapshot. The screen, Copy and print show the colours, and File > Import GenBank brings them.

#include "ProgramFixture.h"
#include "ViewLabels.h"

#include "Drawform/Drawform.h"
#include "Genedia/GeneDialogControls.h"
#include "Genedia/Genedia.h"
#include "Map/Geometry.h"
#include "Map/PlacedLabels.h"
#include "Mapview/MapView.h"
#include "Platform/Colors.h"
#include "Sitedia/Sitedia.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <set>
#include <vector>

namespace {

using Platform::TRgb;

constexpr TRgb Blue{31, 119, 180};
constexpr TRgb Crimson{214, 39, 40};
const QColor BlueColour(31, 119, 180);
const QColor CrimsonColour(214, 39, 40);

const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }

// The middle of the gene of 1000..2000 on a 5000 bp map, on the backbone.
QPoint GeneMiddle(bool linear)
{
    const QPointF exact = Map::TMapScale{5000, linear}.ExactAt(1500, 0);
    return {static_cast<int>(exact.x()), static_cast<int>(exact.y())};
}

int RedPixels(const QImage& picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += (picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    return red;
}

class GeneColoursTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        GeneDialog->bNewGeneClick();
    }

    static TGeneDialog* Dialog() { return GeneDialog; }

    // A plasmid of 5000 bp with the gene "bla" from 1000 to 2000 added and selected.
    void AddBla(bool linear, int style = 0)
    {
        DefinePlasmid(QStringLiteral("pColour"), 5000, linear);
        Dialog()->bNewGeneClick();
        Dialog()->eGeneName->SetText(QStringLiteral("bla"));
        Dialog()->eGeneStart->SetText(QStringLiteral("1000"));
        Dialog()->eGeneEnd->SetText(QStringLiteral("2000"));
        Dialog()->cbGenePatt->setCurrentIndex(style);
        Dialog()->bAddGeneClick();
        ASSERT_EQ(Data().Genes.size(), 1u);
    }

    // The colour dialog of the button answered with the colour.
    void ChooseOther(Platform::TColourButton* button, const QColor& colour)
    {
        AnswerColourDialog(colour);
        button->OtherColour->trigger();
    }

    static const Document::TGene& Bla() { return Data().Genes.at(0); }
    static QColor PictureAt(int style, int x, int y) { return Dialog()->cbGenePatt->Picture(style).pixelColor(x, y); }
};

TEST_F(GeneColoursTest, TheButtonsOfferTheStyleColourAndTheColourDialog)
{
    for (Platform::TColourButton* button : {Dialog()->bGeneFill, Dialog()->bGeneOutline}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(button->DefaultColour->text(), QStringLiteral("&Style colour"));
        EXPECT_EQ(button->OtherColour->text(), QStringLiteral("&Other colour..."));
        EXPECT_EQ(button->Colour(), std::nullopt);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Style colour"));
    }
}

TEST_F(GeneColoursTest, AFillColourColoursTheSelectedGeneItsPicturesTheScreenCopyAndPrint)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        AddBla(linear);
        ChooseOther(Dialog()->bGeneFill, BlueColour);
        ASSERT_FALSE(ColourRequests.empty());
        EXPECT_EQ(ColourRequests.back().Title, QStringLiteral("Fill colour"));
        EXPECT_EQ(ColourRequests.back().Initial, QColor(Qt::white)) << "the colour in effect: style 1's white";
        EXPECT_EQ(Bla().FillColour, Blue);
        EXPECT_EQ(Bla().OutlineColour, std::nullopt);
        EXPECT_EQ(Dialog()->bGeneFill->toolTip(), QStringLiteral("#1f77b4"));

        // Every picture of the list in the colour: the arrow's inside, the grey styles' outline too.
        EXPECT_EQ(PictureAt(0, 5, 5), BlueColour);
        EXPECT_EQ(PictureAt(0, 1, 3), QColor(Qt::black));
        EXPECT_EQ(PictureAt(1, 1, 3), BlueColour) << "a grey style is outlined in its fill";
        EXPECT_EQ(PictureAt(4, 5, 7), BlueColour);
        EXPECT_EQ(PictureAt(8, 5, 5), BlueColour);
        EXPECT_EQ(PictureAt(8, 1, 3), QColor(Qt::black));

        const QPoint middle = GeneMiddle(linear);
        EXPECT_EQ(MapBitmap().pixelColor(middle), BlueColour);
        EXPECT_EQ(ScreenMapArea().pixelColor(middle), BlueColour) << "the screen";
        EXPECT_EQ(PlasmidForm->MapPicture().pixelColor(middle), BlueColour) << "Copy and print";
        PlasmidForm->Copy1Click();
        EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(middle), BlueColour) << "the clipboard";

        // An outline colour beside it, then the style's colours again.
        ChooseOther(Dialog()->bGeneOutline, CrimsonColour);
        EXPECT_EQ(ColourRequests.back().Initial, QColor(Qt::black)) << "style 1's outline";
        EXPECT_EQ(Bla().OutlineColour, Crimson);
        EXPECT_EQ(PictureAt(0, 1, 3), CrimsonColour);
        Dialog()->bGeneFill->DefaultColour->trigger();
        EXPECT_EQ(Bla().FillColour, std::nullopt);
        EXPECT_EQ(PictureAt(0, 5, 5), QColor(Qt::white));
        EXPECT_EQ(MapBitmap().pixelColor(middle), QColor(Qt::white));
        Dialog()->bGeneOutline->DefaultColour->trigger();
        EXPECT_EQ(Bla(), (Document::TGene{"bla", 1000, 2000, 0, 1, Bla().CircLabel, Bla().LinLabel}));
        EXPECT_EQ(PictureAt(0, 1, 3), QColor(Qt::black));
        EXPECT_TRUE(Messages.empty());
        PlasmidForm->ClearAll();
    }
}

TEST_F(GeneColoursTest, ACancelledColourDialogChangesNothing)
{
    AddBla(false);
    ChooseOther(Dialog()->bGeneFill, BlueColour);
    const QImage before = MapBitmap();
    AnswerColourDialog(std::nullopt);
    Dialog()->bGeneFill->OtherColour->trigger();
    EXPECT_EQ(ColourRequests.back().Initial, BlueColour);
    EXPECT_EQ(Bla().FillColour, Blue);
    EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("cancelled")));
}

TEST_F(GeneColoursTest, TheMarkerColourIsTakenOneStepOffAndTheDialogSaysSo)
{
    AddBla(false, 3);
    ChooseOther(Dialog()->bGeneFill, QColor(255, 0, 0));
    ChooseOther(Dialog()->bGeneOutline, QColor(255, 0, 0));
    const TRgb offMarker{254, 0, 0};
    EXPECT_EQ(Bla().FillColour, offMarker);
    EXPECT_EQ(Bla().OutlineColour, offMarker);
    const TMessage said{
        QStringLiteral("#ff0000 is kept for drawing the map: the gene takes #fe0000, one step from it."),
        QStringLiteral("Genes")};
    EXPECT_EQ(Messages, (std::vector<TMessage>{said, said}));
    EXPECT_EQ(Dialog()->bGeneFill->toolTip(), QStringLiteral("#fe0000"));
    EXPECT_EQ(MapBitmap().pixelColor(GeneMiddle(false)), QColor(254, 0, 0));
    EXPECT_EQ(RedPixels(MapBitmap()), 0);
    EXPECT_EQ(RedPixels(PlasmidForm->MapPicture()), 0);
}

TEST_F(GeneColoursTest, ColoursChosenBeforeAddGeneGoWithTheNewGeneAndEachGeneShowsItsOwn)
{
    DefinePlasmid(QStringLiteral("pColour"), 5000, false);
    ChooseOther(Dialog()->bGeneFill, BlueColour);
    EXPECT_TRUE(Data().Genes.empty()) << "no gene to colour yet";
    Dialog()->eGeneName->SetText(QStringLiteral("bla"));
    Dialog()->eGeneStart->SetText(QStringLiteral("1000"));
    Dialog()->eGeneEnd->SetText(QStringLiteral("2000"));
    Dialog()->bAddGeneClick();
    ASSERT_EQ(Data().Genes.size(), 1u);
    EXPECT_EQ(Bla().FillColour, Blue);

    Dialog()->bNewGeneClick();
    EXPECT_EQ(Dialog()->bGeneFill->Colour(), std::nullopt) << "a new gene starts with the style's colours";
    EXPECT_EQ(PictureAt(0, 5, 5), QColor(Qt::white));
    Dialog()->eGeneName->SetText(QStringLiteral("rop"));
    Dialog()->eGeneStart->SetText(QStringLiteral("3000"));
    Dialog()->eGeneEnd->SetText(QStringLiteral("3500"));
    Dialog()->bAddGeneClick();
    ASSERT_EQ(Data().Genes.size(), 2u);
    EXPECT_EQ(Data().Genes[1].FillColour, std::nullopt);

    Dialog()->GeneBox->SetItemIndex(0);
    Dialog()->GeneBoxClick();
    EXPECT_EQ(Dialog()->bGeneFill->Colour(), Blue);
    EXPECT_EQ(PictureAt(2, 5, 5), BlueColour);
    Dialog()->GeneBox->SetItemIndex(1);
    Dialog()->GeneBoxClick();
    EXPECT_EQ(Dialog()->bGeneFill->Colour(), std::nullopt);
    EXPECT_EQ(PictureAt(2, 5, 5), QColor(Qt::black));
}

// ---- The sites dialog.

class SiteColoursTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        SiteDialog->BtnDeleteClick();
    }
    void TearDown() override
    {
        SiteDialog->hide();
        ProgramTest::TearDown();
    }

    static int AddSite(const QString& name, int location)
    {
        SiteDialog->LstSite->clearSelection();
        SiteDialog->EdtName->SetText(name);
        SiteDialog->EdtLocation->SetText(QString::number(location));
        SiteDialog->BtnAddSiteClick();
        return static_cast<int>(Data().Sites.size()) - 1;
    }

    // The entry loaded into the fields, as a click on it loads it.
    static void Load(int index)
    {
        SiteDialog->LstSite->SetItemIndex(index);
        SiteDialog->LstSiteClick();
    }

    void ChooseOther(const QColor& colour)
    {
        AnswerColourDialog(colour);
        SiteDialog->BtnColour->OtherColour->trigger();
    }

    // The colours of the pixels of a label's caption on the map as Copy and print take it.
    static std::set<QRgb> CaptionColours(int site)
    {
        const QImage picture = PlasmidForm->MapPicture();
        const QRect bounds = ViewLabels::SiteBounds(site);
        std::set<QRgb> colours;
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                colours.insert(picture.pixel(x, y) & 0xFFFFFF);
        return colours;
    }
};

TEST_F(SiteColoursTest, ACaptionColourGoesToTheSelectedSiteAndToNewSitesAndUndoAllTakesItBack)
{
    DefinePlasmid(QStringLiteral("pSites"), 3000, false);
    SiteDialog->show();
    EXPECT_EQ(SiteDialog->BtnColour->DefaultColour->text(), QStringLiteral("&Black"));
    AddSite(QStringLiteral("EcoRI"), 396);
    AddSite(QStringLiteral("PstI"), 1200);
    SiteDialog->SiteDialogShow(); // the snapshot of the two plain sites, as the dialog's opening takes it

    Load(1);
    ChooseOther(CrimsonColour);
    EXPECT_EQ(ColourRequests.back().Title, QStringLiteral("Caption colour"));
    EXPECT_EQ(ColourRequests.back().Initial, QColor(Qt::black));
    EXPECT_EQ(Data().Sites[1].CaptionColour, Crimson);
    EXPECT_EQ(Data().Sites[0].CaptionColour, std::nullopt);
    EXPECT_TRUE(CaptionColours(1).contains(0xd62728)) << "the caption in its colour";
    EXPECT_FALSE(CaptionColours(1).contains(0x000000));
    EXPECT_TRUE(CaptionColours(0).contains(0x000000)) << "the other one black";

    // A new site takes the colour in the button; loading a site shows its own.
    const int added = AddSite(QStringLiteral("SmaI"), 2000);
    EXPECT_EQ(Data().Sites[static_cast<std::size_t>(added)].CaptionColour, Crimson);
    Load(0);
    EXPECT_EQ(SiteDialog->BtnColour->Colour(), std::nullopt);
    Load(1);
    EXPECT_EQ(SiteDialog->BtnColour->Colour(), Crimson);
    SiteDialog->BtnColour->DefaultColour->trigger();
    EXPECT_EQ(Data().Sites[1].CaptionColour, std::nullopt);
    EXPECT_EQ(SiteDialog->BtnColour->toolTip(), QStringLiteral("Black"));

    Load(1);
    ChooseOther(CrimsonColour);
    SiteDialog->BtnCancelClick();
    ASSERT_EQ(Data().Sites.size(), 2u);
    EXPECT_EQ(Data().Sites[1].CaptionColour, std::nullopt) << "Undo All";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SiteColoursTest, WithoutASelectedSiteTheColourChangesNoSite)
{
    DefinePlasmid(QStringLiteral("pSites"), 3000, false);
    SiteDialog->show();
    AddSite(QStringLiteral("EcoRI"), 396);
    const std::vector<Document::TSite> before = Data().Sites;
    ChooseOther(CrimsonColour);
    EXPECT_EQ(Data().Sites, before);
    EXPECT_EQ(SiteDialog->BtnColour->Colour(), Crimson);
    SiteDialog->BtnDeleteClick();
    EXPECT_EQ(SiteDialog->BtnColour->Colour(), std::nullopt) << "Delete empties the fields";
}

// ---- File > Import GenBank.

TEST_F(GeneColoursTest, AnImportedRecordKeepsItsColours)
{
    const QString file = QDir(TestOutputDir()).filePath(QStringLiteral("coloured.gb"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("LOCUS       pColour                 5000 bp    DNA     circular SYN 01-JAN-2020\n"
              "FEATURES             Location/Qualifiers\n"
              "     CDS             1000..2000\n"
              "                     /label=\"bla\"\n"
              "                     /ApEinfo_fwdcolor=\"#1f77b4\"\n"
              "                     /orbimap_style=\"outline=#d62728\"\n"
              "     misc_feature    396\n"
              "                     /label=\"EcoRI\"\n"
              "                     /note=\"restriction site\"\n"
              "                     /note=\"color: #d62728\"\n"
              "ORIGIN\n//\n");
    out.close();
    AnswerFileDialog(file);
    PlasmidForm->ImportGenbank1Click();
    ASSERT_EQ(Data().Genes.size(), 1u);
    EXPECT_EQ(Bla().FillColour, Blue);
    EXPECT_EQ(Bla().OutlineColour, Crimson);
    ASSERT_EQ(Data().Sites.size(), 1u);
    EXPECT_EQ(Data().Sites[0].CaptionColour, Crimson);
    EXPECT_EQ(MapBitmap().pixelColor(GeneMiddle(false)), BlueColour);
}

// ---- The map file.

TEST_F(GeneColoursTest, SaveAndOpenKeepTheColoursAndAMapWithoutThemHasTheOldLayout)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        AddBla(linear, 4);
        const QString plain = QDir(TestOutputDir()).filePath(QStringLiteral("plain.pla"));
        AnswerFileDialog(plain);
        PlasmidForm->SaveAs1Click();
        EXPECT_EQ(QFileInfo(plain).size(), 779 + 272) << "no extension block";

        ChooseOther(Dialog()->bGeneFill, BlueColour);
        ChooseOther(Dialog()->bGeneOutline, CrimsonColour);
        const Document::TDocumentData before = Data();
        const QImage picture = MapBitmap();
        const QString coloured = QDir(TestOutputDir()).filePath(QStringLiteral("coloured.pla"));
        AnswerFileDialog(coloured);
        PlasmidForm->SaveAs1Click();
        EXPECT_EQ(QFileInfo(coloured).size(), 779 + 272 + 18 + 2 * 9) << "a block of two colour records";

        PlasmidForm->ClearAll();
        AnswerFileDialog(coloured);
        PlasmidForm->Open1Click();
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(Data(), before);
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("coloured-file")));
        PlasmidForm->ClearAll();
    }
}

} // namespace
