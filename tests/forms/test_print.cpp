// The printed page: the map at three quarters of the page and the notes under it, laid out on
// pages we control, and printed through the real printer path into a PDF file.

#include "ProgramFixture.h"

#include "Drawform/Drawform.h"
#include "Mapoutput/Mapoutput.h"
#include "Mapoutput/PrintPage.h"
#include "Notedia/Notedia.h"
#include "Platform/Controls.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextItem>

#include <set>
#include <vector>

using Mapoutput::TPageNotes;

namespace {

const QSize MapSize(562, 450);

// A page that keeps what is painted on it: where each text line starts and which text it has, and
// where each picture goes.
class TRecordingEngine : public QPaintEngine {
public:
    struct TText {
        QPointF Baseline;
        QString Text;
    };
    struct TPicture {
        QRectF Target;
        QRectF Source;
    };
    std::vector<TText> Texts;
    std::vector<TPicture> Pictures;

    TRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override
    {
        Pictures.push_back({target, source});
    }
    void drawImage(const QRectF& target, const QImage&, const QRectF& source, Qt::ImageConversionFlags) override
    {
        Pictures.push_back({target, source});
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override
    {
        Texts.push_back({baseline, item.text()});
    }
    Type type() const override { return QPaintEngine::User; }
};

class TRecordingPage : public QPaintDevice {
public:
    TRecordingPage(QSize size, int dpi)
        : FSize(size)
        , FDpi(dpi)
    {
    }
    QPaintEngine* paintEngine() const override { return &Engine; }
    mutable TRecordingEngine Engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmWidthMM: return FSize.width() * 254 / (10 * FDpi);
        case PdmHeightMM: return FSize.height() * 254 / (10 * FDpi);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return FDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize FSize;
    int FDpi;
};

// A text line as placed: its left end and the top of its line.
struct TPlacedLine {
    QString Text;
    int Left;
    int Top;
    friend bool operator==(const TPlacedLine&, const TPlacedLine&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TPlacedLine& line)
    {
        return out << '"' << line.Text.toStdString() << "\" at " << line.Left << "," << line.Top;
    }
};

std::vector<TPlacedLine> PlacedLines(const TRecordingPage& page, const QFont& font)
{
    const int ascent = QFontMetrics(font, &page).ascent();
    std::vector<TPlacedLine> lines;
    for (const TRecordingEngine::TText& text : page.Engine.Texts)
        if (!text.Text.trimmed().isEmpty())
            lines.push_back({text.Text, qRound(text.Baseline.x()), qRound(text.Baseline.y()) - ascent});
    return lines;
}

void PrintOn(TRecordingPage& page, QSize size, const QFont& font, const TPageNotes& notes)
{
    QPainter painter(&page);
    painter.setFont(font);
    QImage picture(MapSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Mapoutput::PrintPage(painter, size, picture, notes);
}

const TPageNotes SampleNotes{QStringLiteral("Ann Example"),
                             QStringLiteral("3.7.1996"),
                             {QStringLiteral("first line"), QString(), QStringLiteral("after an empty line")}};

} // namespace

TEST(PrintedPictureSize, IsThreeQuartersOfTheWidthOnPortraitPagesAndOfTheHeightOnWideOnes)
{
    struct TCase {
        QSize Page;
        QSize Expected;
    };
    const TCase cases[] = {
        {{600, 800}, {450, 360}},      // Trunc(450 / 562 x 600 x 0.75) = 360
        {{9583, 13699}, {7187, 5754}}, // A4 at 1200 dpi
        {{1000, 1000}, {750, 600}},    // square: still relatively taller than the map
        {{800, 600}, {562, 450}},      // 600 / 800 < 450 / 562: the height decides
        {{1000, 700}, {655, 525}},
        {{1200, 400}, {374, 300}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Mapoutput::PrintedPictureSize(MapSize, c.Page), c.Expected) << c.Page.width() << "x" << c.Page.height();
}

TEST(PrintedPictureSize, LandscapePagesAtOrBelowTheMapRatioTakeThreeQuartersOfTheirHeight)
{
    // Pages of exactly the map's proportion included: the height decides there too.
    const std::pair<QSize, int> cases[] = {
        {{562, 450}, 337}, // Trunc(337.5)
        {{1124, 900}, 675},
        {{2248, 1800}, 1350},
        {{700, 560}, 420},
        {{1000, 200}, 150},
    };
    for (const auto& [page, height] : cases)
        EXPECT_EQ(Mapoutput::PrintedPictureSize(MapSize, page).height(), height) << page.width() << "x" << page.height();
}

TEST(PrintedPictureSize, KeepsTheProportionOfAnyPicture)
{
    EXPECT_EQ(Mapoutput::PrintedPictureSize({100, 100}, {800, 600}), QSize(450, 450));
    EXPECT_EQ(Mapoutput::PrintedPictureSize({100, 100}, {600, 800}), QSize(450, 450));
    EXPECT_EQ(Mapoutput::PrintedPictureSize({200, 100}, {600, 800}), QSize(450, 225));
}

TEST(PrintPageLayout, LineStepIsOneAndAHalfCharacterHeightsCutDown)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {13, 19}, {14, 21}, {15, 22}, {166, 249}, {167, 250}};
    for (const auto& [height, step] : cases)
        EXPECT_EQ(Mapoutput::LineStep(height), step) << height;
}

TEST(PrintPageLayout, PortraitPageOf600By800)
{
    TRecordingPage page({600, 800}, 96);
    const QFont font = Platform::MakeFont(QStringLiteral("Arial"), 13, false);
    PrintOn(page, {600, 800}, font, SampleNotes);

    ASSERT_EQ(page.Engine.Pictures.size(), 1u);
    EXPECT_EQ(page.Engine.Pictures[0].Target, QRectF(0, 0, 450, 360));
    EXPECT_EQ(page.Engine.Pictures[0].Source, QRectF(0, 0, 562, 450));
    const std::vector<TPlacedLine> lines = PlacedLines(page, font);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (TPlacedLine{QStringLiteral("Author: Ann Example"), 30, 360}));
}

TEST(PrintPageLayout, HeadingsAtX30AndNotesLinesAtX10AfterEightBlanksOneStepApart)
{
    // Character heights odd and even, so that cutting the step down matters.
    std::set<int> heights;
    for (const int pixelSize : {10, 11, 12, 13, 16, 21}) {
        TRecordingPage page({600, 800}, 96);
        const QFont font = Platform::MakeFont(QStringLiteral("Arial"), pixelSize, false);
        const int h = QFontMetrics(font, &page).height();
        heights.insert(h % 2);
        PrintOn(page, {600, 800}, font, SampleNotes);

        const int step = static_cast<int>(1.5 * h);
        const std::vector<TPlacedLine> expected{
            {QStringLiteral("Author: Ann Example"), 30, 360},
            {QStringLiteral("Date:   3.7.1996"), 30, 360 + step},
            {QStringLiteral("Notes:"), 30, 360 + 2 * step},
            {QStringLiteral("        first line"), 10, 360 + 3 * step},
            // the empty notes line takes its step too
            {QStringLiteral("        after an empty line"), 10, 360 + 5 * step},
        };
        EXPECT_EQ(PlacedLines(page, font), expected) << "character height " << h;
    }
    EXPECT_EQ(heights.size(), 2u) << "the fonts should give both odd and even character heights";
}

TEST(PrintPageLayout, WithoutNotesLinesOnlyTheThreeHeadingsArePrinted)
{
    TRecordingPage page({1000, 700}, 96);
    const QFont font = Platform::MakeFont(QStringLiteral("Arial"), 12, false);
    PrintOn(page, {1000, 700}, font, TPageNotes{});

    const int step = static_cast<int>(1.5 * QFontMetrics(font, &page).height());
    const std::vector<TPlacedLine> expected{
        {QStringLiteral("Author: "), 30, 525},
        {QStringLiteral("Date:   "), 30, 525 + step},
        {QStringLiteral("Notes:"), 30, 525 + 2 * step},
    };
    // Headings that end in blanks are found by their own text, blanks kept.
    std::vector<TPlacedLine> lines;
    const int ascent = QFontMetrics(font, &page).ascent();
    for (const auto& text : page.Engine.Texts)
        lines.push_back({text.Text, qRound(text.Baseline.x()), qRound(text.Baseline.y()) - ascent});
    EXPECT_EQ(lines, expected);
}

TEST(PrintPageLayout, ThePictureIsAPlainStretchedCopyAtTheTopLeft)
{
    // Four blocks of colour: a smoothed copy would blend them along their borders.
    QImage picture(MapSize, QImage::Format_RGB32);
    const QColor blocks[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, blocks[(x < 281 ? 0 : 1) + (y < 225 ? 0 : 2)]);

    QImage page(600, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        Mapoutput::PrintPage(painter, page.size(), picture, TPageNotes{});
    }

    EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(449, 0), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(0, 359), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(449, 359), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(450, 0), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(0, 360), QColor(Qt::white));
    std::set<QRgb> colours;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 450; ++x)
            colours.insert(page.pixel(x, y));
    EXPECT_EQ(colours.size(), 4u);
}

namespace {

class PrintTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartLayout = Printer().pageLayout();
        PdfFile = QDir(TestOutputDir()).filePath(QStringLiteral("printed-map.pdf"));
        QFile::remove(PdfFile);
    }
    void TearDown() override
    {
        // Back to where the program starts: the system default.
        Printer().setOutputFileName(QString());
        Printer().setPageLayout(StartLayout);
        ProgramTest::TearDown();
    }

    static QPrinter& Printer() { return PlasmidForm->PrinterSetupDialog1.Printer(); }

    void ChoosePdf(const QString& file)
    {
        Printer().setOutputFormat(QPrinter::PdfFormat);
        Printer().setOutputFileName(file);
    }

    // Typed into the notes dialog, which gives them to the map when Done closes it.
    void WriteNotes()
    {
        AnswerModal([](QDialog&) {
            NoteDialog->EdtAuthor->SetText(QStringLiteral("Ann Example"));
            NoteDialog->EdtDate->SetText(QStringLiteral("3.7.1996"));
            NoteDialog->EdtNotes->setPlainText(QStringLiteral("Vector\nBuilt for the test"));
            NoteDialog->Button3->click();
        });
        PlasmidForm->Plasmidnotes1Click();
    }

    bool IsPdf(const QString& file) const
    {
        QFile pdf(file);
        return pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
    }

    // Runs one of the PDF tools that come with the system, or skips the test when it is missing.
    static QString RunTool(const QString& tool, const QStringList& arguments)
    {
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty())
            return {};
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString PdfFile;
    QPageLayout StartLayout;
};

} // namespace

TEST_F(PrintTest, PrintsTheCapturedMapAndTheNotesIntoAPdfFile)
{
    DefinePlasmid(QStringLiteral("pPrint"), 3000, false);
    WriteNotes();
    ChoosePdf(PdfFile);
    PlasmidForm->Print1->trigger();

    EXPECT_TRUE(Messages.empty());
    ASSERT_TRUE(IsPdf(PdfFile));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), PdfFile, QStringLiteral("-")});
    // The text tool makes one blank of several; the notes lines stand further in than the headings.
    const auto has = [&text](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption).match(text).hasMatch();
    };
    EXPECT_TRUE(has("^Author: Ann Example$")) << text.toStdString();
    EXPECT_TRUE(has("^Date: +3\\.7\\.1996$")) << text.toStdString();
    EXPECT_TRUE(has("^Notes:$")) << text.toStdString();
    EXPECT_TRUE(has("^ +Vector$")) << text.toStdString();
    EXPECT_TRUE(has("^ +Built for the test$")) << text.toStdString();
}

TEST_F(PrintTest, ThePdfHoldsTheCaptureUnchangedAtThreeQuartersOfThePageWidth)
{
    DefinePlasmid(QStringLiteral("pPrint"), 3000, false);
    ChoosePdf(PdfFile);
    // A page of 8 by 10 inches without margins, at the printer's 1200 dpi: 9600 device pixels wide.
    ASSERT_EQ(Printer().resolution(), 1200);
    ASSERT_TRUE(Printer().setPageLayout(QPageLayout(QPageSize(QSizeF(8, 10), QPageSize::Inch), QPageLayout::Portrait,
                                                    QMarginsF(0, 0, 0, 0), QPageLayout::Inch)));
    PlasmidForm->Print1Click();
    ASSERT_TRUE(IsPdf(PdfFile));

    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    const QString prefix = QDir(TestOutputDir()).filePath(QStringLiteral("printed-map-image"));
    RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), PdfFile, prefix});
    const QImage embedded(prefix + QStringLiteral("-000.png"));
    EXPECT_TRUE(SameImage(embedded, PlasmidForm->MapPicture(), QStringLiteral("printed-map-image")));

    // The picture's resolution on the page tells its printed size: Trunc(9600 x 0.75) = 7200 pixels,
    // 6 inches, for 562 picture pixels; Trunc(450 / 562 x 7200) = 5765 pixels, 4.80 inches, for 450.
    const QStringList listing =
        RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), PdfFile}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(listing.size(), 3) << listing.join(u'\n').toStdString();
    const QStringList fields = listing[2].split(u' ', Qt::SkipEmptyParts);
    EXPECT_NEAR(fields[12].toDouble(), 562 / 6.0, 0.5) << listing[2].toStdString();
    EXPECT_NEAR(fields[13].toDouble(), 450 / (5765 / 1200.0), 0.5) << listing[2].toStdString();
    EXPECT_EQ(fields[9], QStringLiteral("no")) << "the picture should not be smoothed";
}

TEST_F(PrintTest, PrintsWithNoPlasmidDefined)
{
    WriteNotes();
    ChoosePdf(PdfFile);
    PlasmidForm->Print1->trigger();

    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(IsPdf(PdfFile));
}

TEST_F(PrintTest, SaysSoWhenThereIsNoPrinterAndStaysReadyForPrintSetup)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this system has printers";
    Printer().setOutputFileName(QString());
    PlasmidForm->Print1->trigger();

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("No printer is installed. Choose Print Setup to print to a PDF file."));

    // What Print Setup would do next: a PDF file, which then prints.
    Messages.clear();
    ChoosePdf(PdfFile);
    EXPECT_EQ(Printer().outputFileName(), PdfFile);
    PlasmidForm->Print1Click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(IsPdf(PdfFile));
}

TEST_F(PrintTest, ReportsAPrinterThatRefusesToStartAndPrintsLaterAllTheSame)
{
    const QString unwritable = QDir(TestOutputDir()).filePath(QStringLiteral("no-such-folder/map.pdf"));
    ChoosePdf(unwritable);
    PlasmidForm->Print1Click();

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Printing to %1 failed.").arg(unwritable));
    EXPECT_FALSE(QFile::exists(unwritable));

    Messages.clear();
    ChoosePdf(PdfFile);
    PlasmidForm->Print1Click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(IsPdf(PdfFile));
}
