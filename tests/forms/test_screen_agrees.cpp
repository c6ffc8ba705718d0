// What the screen shows of the map is what Copy and print give: also after the program has moved
// many labels in one go, over and off one another (a change of map kind, a fragment edit), where
// the screen could keep pixels of the labels' old places instead of painting them anew.

#include "DocumentBuilder.h"
#include "ProgramFixture.h"
#include "ViewLabels.h"

#include "Adddia/Adddia.h"
#include "Drawform/Drawform.h"
#include "Document/PlaCodec.h"
#include "Mapview/MapView.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFontDialog>
#include <QGuiApplication>

namespace {

using Document::TPlaDocument;
using Document::TPlaGene;
using Document::TPlaSite;
using Map::TLabelKind;
using ViewLabels::Bounds;

class ScreenAgreesTest : public ProgramTest {
protected:
    // Edit > Copy, and the map area on the screen against the picture it put on the clipboard
    // (printing uses the same picture).
    static testing::AssertionResult ScreenIsCopy(const QString& name)
    {
        PlasmidForm->Copy1->trigger();
        return SameImage(ScreenMapArea(), QGuiApplication::clipboard()->image(), name);
    }

    // The map file written from the record and opened with File > Open.
    void OpenMap(const TPlaDocument& doc)
    {
        const QString file = TestOutputDir() + QStringLiteral("/map.pla");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(Document::EncodePla(doc).Bytes), Document::EncodePla(doc).Bytes.size());
        out.close();
        AnswerFileDialog(file);
        PlasmidForm->Open1Click();
        ASSERT_TRUE(Messages.empty());
    }
};

TEST_F(ScreenAgreesTest, ASiteLabelShowsItsOwnCaptionAfterSwitchModeTookAnotherOffIt)
{
    // On the linear map the 20-character site, drawn after SmaI, lies over all of it; on the
    // circular map the two lie apart.
    DefinePlasmid(QStringLiteral("pSwitch"), 1000, true);
    DocumentBuilder::AddSite(QStringLiteral("SmaI"), 800);
    DocumentBuilder::AddSite(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 700);
    const auto smaI = [] { return Bounds({TLabelKind::lkSite, 0}); };
    const auto longSite = [] { return Bounds({TLabelKind::lkSite, 1}); };
    ASSERT_TRUE(longSite().contains(smaI()));
    ASSERT_TRUE(ScreenIsCopy(QStringLiteral("linear")));

    PlasmidForm->SpeedButton5Click();
    ASSERT_FALSE(longSite().intersects(smaI()));
    EXPECT_TRUE(ScreenIsCopy(QStringLiteral("circular")));

    PlasmidForm->Image1->Redraw();
    EXPECT_TRUE(ScreenIsCopy(QStringLiteral("circular-redrawn")));
}

TEST_F(ScreenAgreesTest, GeneLabelsMovedApartByAFragmentEditShowTheirOwnNames)
{
    // Read from a file with the same stored places, so that the label of ORF2 hides that of ORF1.
    TPlaDocument doc{.Name = QStringLiteral("pGenes"), .Length = 1000};
    for (const auto& [name, start, end] : {std::tuple{"ORF1", 100, 200}, std::tuple{"ORF2", 500, 700}})
        doc.Genes.push_back({.Name = QString::fromLatin1(name),
                             .StartPos = static_cast<std::int16_t>(start),
                             .EndPos = static_cast<std::int16_t>(end),
                             .CircLeft = 300,
                             .CircTop = 200,
                             .LinLeft = 100,
                             .LinTop = 250});
    // And a gene through 0 at the start of the numbering, where the fragment goes in.
    doc.Genes.push_back({.Name = QStringLiteral("ORF3"), .StartPos = 900, .EndPos = 60, .Style = 4, .Thickness = 2,
                         .CircLeft = 260, .CircTop = 130, .LinLeft = 40, .LinTop = 250, .ThroughOrigin = true});
    OpenMap(doc);
    const auto orf1 = [] { return Bounds({TLabelKind::lkGene, 0}); };
    const auto orf2 = [] { return Bounds({TLabelKind::lkGene, 1}); };
    ASSERT_EQ(orf1(), orf2());
    ASSERT_TRUE(ScreenIsCopy(QStringLiteral("opened")));

    AnswerModal([](QDialog&) {
        AddDialog->Edit1->SetText(QStringLiteral("0"));
        AddDialog->Edit2->SetText(QStringLiteral("10"));
        AddDialog->Button2->click();
    });
    PlasmidForm->Insertfragment1Click();
    ASSERT_FALSE(orf1().intersects(orf2()));
    ASSERT_TRUE(PlasmidForm->Document.Data().Genes[2].ThroughOrigin);
    EXPECT_TRUE(ScreenIsCopy(QStringLiteral("inserted")));
    PlasmidForm->SpeedButton5Click();
    EXPECT_TRUE(ScreenIsCopy(QStringLiteral("inserted-linear")));
}

TEST_F(ScreenAgreesTest, NoSecondGeneCaptionAfterFontsAndSwitchMode)
{
    // On the linear map the label of lacZ, drawn after the sites, lies in front of EcoRV's label.
    TPlaDocument doc{.Name = QStringLiteral("pFonts"), .Length = 1000};
    doc.Sites.push_back(TPlaSite{.Name = QStringLiteral("EcoRV"), .Location = 500});
    doc.Genes.push_back(TPlaGene{.Name = QStringLiteral("lacZ"),
                                 .StartPos = 100,
                                 .EndPos = 900,
                                 .Style = 1,
                                 .Thickness = 2,
                                 .CircLeft = 300,
                                 .CircTop = 150,
                                 .LinLeft = 274,
                                 .LinTop = 387});
    OpenMap(doc);
    AnswerModal([](QDialog& dialog) { dynamic_cast<QFontDialog&>(dialog).accept(); });
    PlasmidForm->Fonts1Click();

    for (int press = 1; press <= 4; ++press) {
        PlasmidForm->SpeedButton5Click();
        ASSERT_EQ(Bounds({TLabelKind::lkGene, 0}).intersects(Bounds({TLabelKind::lkSite, 0})), press % 2 == 1)
            << "linear after odd presses";
        EXPECT_TRUE(ScreenIsCopy(QStringLiteral("press%1").arg(press))) << "press " << press;
    }
}

} // namespace
