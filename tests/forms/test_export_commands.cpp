// File > Export picture and Edit > Copy in the program: the picture files of the map the window
// shows, in the map font File > Fonts chose, their type chosen in the file dialog, a PNG picture's
// size asked for; and the clipboard's drawing and PNG file beside the bitmap.

#include "DocumentBuilder.h"
#include "PictureFiles.h"
#include "ProgramFixture.h"
#include "TestFiles.h"

#include "Drawform/Drawform.h"
#include "Mapview/MapView.h"
#include "Platform/Fonts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

namespace Doc = DocumentBuilder;

const QString SvgType = QStringLiteral("SVG picture (*.svg)");
const QString PdfType = QStringLiteral("PDF document (*.pdf)");
const QString PngType = QStringLiteral("PNG picture (*.png)");

class ExportCommandsTest : public ProgramTest {
protected:
    QString File(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }

    void BuildMap()
    {
        DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
        Doc::AddSite(QStringLiteral("EcoRI"), 396, true);
        Doc::AddSite(QStringLiteral("PvuI"), 2066);
        Doc::AddMcs(396, 454, {QStringLiteral("EcoRI"), QStringLiteral("SmaI"), QStringLiteral("HindIII")});
        Doc::AddGene(QStringLiteral("lacZ"), 469, 146, 2, 2);
        Doc::AddGene(QStringLiteral("bla"), 2486, 1626, 4, 1);
    }

    // Answers the PNG size dialog with a scale and, unless 0, a resolution.
    void AnswerPngSize(int scale, int dpi)
    {
        AnswerModal([scale, dpi](QDialog& dialog) {
            auto* scales = dialog.findChild<QComboBox*>();
            ASSERT_NE(scales, nullptr);
            scales->setCurrentIndex(scales->findData(scale));
            if (dpi != 0)
                dialog.findChild<QSpinBox*>()->setValue(dpi);
            dialog.accept();
        });
    }
};

TEST_F(ExportCommandsTest, ComesAfterPrintSetupAndOffersTheThreeTypes)
{
    const QList<QAction*> file = PlasmidForm->menuBar()->actions().constFirst()->menu()->actions();
    const qsizetype setup = file.indexOf(PlasmidForm->PrintSetup1);
    ASSERT_GE(setup, 0);
    ASSERT_LT(setup + 1, file.size());
    EXPECT_EQ(file[setup + 1], PlasmidForm->ExportPicture1);
    EXPECT_EQ(PlasmidForm->ExportPicture1->text(), QStringLiteral("Export pic&ture..."));

    DefinePlasmid(QStringLiteral("pX"), 1000, false);
    AnswerFileDialog(std::nullopt);
    PlasmidForm->ExportPicture1->trigger();
    ASSERT_EQ(FileRequests.size(), 1u);
    EXPECT_EQ(FileRequests[0].Kind, Platform::TFileDialogKind::Save);
    EXPECT_EQ(FileRequests[0].Title, QStringLiteral("Export picture"));
    EXPECT_EQ(FileRequests[0].Filters, (QStringList{SvgType, PdfType, PngType}));
    EXPECT_EQ(FileRequests[0].Filter, SvgType);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportCommandsTest, TheNameGetsTheExtensionOfTheChosenTypeUnlessItNamesAPictureType)
{
    struct TCase {
        QString Typed;
        QString Type;
        QString Written;
        QByteArray Begins; // the file's first bytes
    };
    const TCase cases[] = {
        {QStringLiteral("map"), SvgType, QStringLiteral("map.svg"), "<?xml"},
        {QStringLiteral("map"), PdfType, QStringLiteral("map.pdf"), "%PDF-"},
        {QStringLiteral("map"), PngType, QStringLiteral("map.png"), "\x89PNG"},
        {QStringLiteral("named.svg"), PdfType, QStringLiteral("named.svg"), "<?xml"},
        {QStringLiteral("named.PDF"), SvgType, QStringLiteral("named.PDF"), "%PDF-"},
        {QStringLiteral("map.v2"), PdfType, QStringLiteral("map.v2"), "%PDF-"},
        {QStringLiteral("pic.jpg"), SvgType, QStringLiteral("pic.jpg.svg"), "<?xml"},
        {QStringLiteral("pic.jpg"), PngType, QStringLiteral("pic.jpg.png"), "\x89PNG"},
    };
    BuildMap();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString() + " as " + c.Type.toStdString());
        AnswerFileDialog(File(c.Typed), c.Type);
        if (c.Type == PngType)
            AnswerPngSize(1, 0);
        PlasmidForm->ExportPicture1Click();
        EXPECT_TRUE(FileBytes(File(c.Written)).startsWith(c.Begins));
        EXPECT_EQ(PlasmidForm->PictureDialog1.FileName, File(c.Written));
        // The dialog offers the type chosen last.
        AnswerFileDialog(std::nullopt);
        PlasmidForm->ExportPicture1Click();
        EXPECT_EQ(FileRequests.back().Filter, c.Type);
    }
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("pic.jpg")))) << "no picture under another type's name";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportCommandsTest, ANameTheExtensionWasAddedToIsReplacedOnlyWhenTheUserSaysSo)
{
    BuildMap();
    const QString written = File(QStringLiteral("pic.jpg.svg"));
    WriteFileBytes(written, "old");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "kept");
        std::optional<QString> asked;
        AnswerModal([&asked, replace](QDialog& dialog) {
            auto& question = static_cast<QMessageBox&>(dialog);
            asked = question.text();
            question.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        AnswerFileDialog(File(QStringLiteral("pic.jpg")), SvgType);
        PlasmidForm->ExportPicture1Click();
        EXPECT_EQ(asked, QStringLiteral("pic.jpg.svg already exists.\nDo you want to replace it?"));
        EXPECT_EQ(FileBytes(written).startsWith("<?xml"), replace);
    }
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("pic.jpg"))));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportCommandsTest, DrawsTheMapTheWindowShowsInTheFontFilesFontsChose)
{
    // As File > Fonts leaves it once its dialog chose the font.
    PlasmidForm->FontDialog1.Font = Platform::MakeFont(QStringLiteral("Liberation Serif"), 14, false);
    PlasmidForm->Image1->SetMapFont(PlasmidForm->FontDialog1.Font);
    BuildMap();
    const QImage shown = PlasmidForm->MapPicture();

    AnswerFileDialog(File(QStringLiteral("map.png")), PngType);
    AnswerPngSize(1, 0);
    PlasmidForm->ExportPicture1Click();
    EXPECT_TRUE(SameImage(QImage(File(QStringLiteral("map.png"))), shown, QStringLiteral("png")));

    AnswerFileDialog(File(QStringLiteral("map.svg")), SvgType);
    PlasmidForm->ExportPicture1Click();
    const QByteArray svg = FileBytes(File(QStringLiteral("map.svg")));
    EXPECT_TRUE(svg.contains("font-family=\"Liberation Serif, sans-serif\" font-size=\"14\""));
    EXPECT_TRUE(LiesOn(RasteriseSvg(File(QStringLiteral("map.svg")), QSize(562, 450)), shown, QStringLiteral("svg")));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportCommandsTest, APngPictureHasTheScaleAndResolutionAskedFor)
{
    BuildMap();
    struct TCase {
        int Scale;
        int Dpi; // 0: as the dialog offers it for the scale
        QSize Size;
        int DotsPerMetre;
    };
    const TCase cases[] = {{4, 0, {2248, 1800}, 15118}, {2, 300, {1124, 900}, 11811}, {8, 0, {4496, 3600}, 30236}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Scale);
        const QString png = File(QStringLiteral("x%1.png").arg(c.Scale));
        AnswerFileDialog(png, PngType);
        AnswerPngSize(c.Scale, c.Dpi);
        PlasmidForm->ExportPicture1Click();
        EXPECT_EQ(QImage(png).size(), c.Size);
        EXPECT_EQ(PngDotsPerMetre(FileBytes(png)), QSize(c.DotsPerMetre, c.DotsPerMetre));
    }

    // Cancel in the size dialog writes nothing.
    AnswerFileDialog(File(QStringLiteral("cancelled.png")), PngType);
    AnswerModal([](QDialog& dialog) { dialog.reject(); });
    PlasmidForm->ExportPicture1Click();
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("cancelled.png"))));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ExportCommandsTest, AFailureIsReportedAndWritesNothing)
{
    BuildMap();
    const QString svg = File(QStringLiteral("no-such-folder/map.svg"));
    AnswerFileDialog(svg, SvgType);
    PlasmidForm->ExportPicture1Click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("Unable to export \"%1\": ").arg(svg)))
        << Messages[0].Text.toStdString();
    EXPECT_GT(Messages[0].Text.size(), QStringLiteral("Unable to export \"%1\": ").arg(svg).size());
    EXPECT_FALSE(QFile::exists(svg));
}

TEST_F(ExportCommandsTest, CopyAddsTheDrawingAndThePngFileToTheBitmap)
{
    BuildMap();
    PlasmidForm->Copy1->trigger();
    const QImage shown = PlasmidForm->MapPicture();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(SameImage(QGuiApplication::clipboard()->image(), shown, QStringLiteral("bitmap")));
    EXPECT_TRUE(SameImage(QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG"), shown,
                          QStringLiteral("png")));

    const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    for (const char* caption : {">pUC19<", ">EcoRI 396<", ">PvuI<", ">SmaI<", ">lacZ<", ">bla<"})
        EXPECT_TRUE(svg.contains(caption)) << caption;
    const QString file = File(QStringLiteral("copied.svg"));
    WriteFileBytes(file, svg);
    EXPECT_TRUE(LiesOn(RasteriseSvg(file, QSize(562, 450)), shown, QStringLiteral("svg")));
    EXPECT_TRUE(Messages.empty());
}

} // namespace
