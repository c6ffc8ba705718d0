// Own colours of genes and sites on the map. A gene is filled and outlined in the user's colours
// on both kinds of map by the same marker fill, also each piece of a gene through position 0, a
// grey style is outlined in its own fill colour, no marker colour is left anywhere, and a colour
// equal to the marker is drawn one step off it. Own
// colours equal to the style's draw the very pixels of a gene without them. The vector figure, the
// SVG, PDF and large PNG pictures show the same colours, and a site's caption is drawn in its own.

#include "PictureFiles.h"
#include "TestFiles.h"
#include "TestOutput.h"

#include "Export/PictureExport.h"
#include "Map/DefaultPlaces.h"
#include "Map/GeneOutlines.h"
#include "Map/GeneStyles.h"
#include "Map/MapFigure.h"
#include "Map/MapPainter.h"
#include "Map/PlacedLabels.h"
#include "Platform/Colors.h"
#include "Platform/RasterCanvas.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Document::TDocumentData;
using Document::TGene;
using Platform::FromRgb;
using Platform::TColor;
using Platform::TRgb;

constexpr TRgb Blue{31, 119, 180};
constexpr TRgb Crimson{214, 39, 40};
constexpr TColor White = Platform::clWhite;
constexpr TColor Black = Platform::clBlack;
constexpr TColor Gray = Platform::clGray;

constexpr int Length = 5000;
// Every gene here runs from 1000 to 2000 but those through 0; its middle, 1500, lies at
// x = 20 + 1500 * 500 / 5000 on a linear map.
constexpr int Middle = 1500;

TGene GeneOf(int style, std::optional<TRgb> fill, std::optional<TRgb> outline, int thickness = 2)
{
    TGene gene;
    gene.Name = QStringLiteral("g");
    gene.Start = 1000;
    gene.End = 2000;
    gene.Style = static_cast<std::int16_t>(style);
    gene.Thickness = static_cast<std::int16_t>(thickness);
    gene.FillColour = fill;
    gene.OutlineColour = outline;
    return gene;
}

TDocumentData MapOf(bool linear, std::vector<TGene> genes)
{
    TDocumentData document;
    document.Plasmid = {QStringLiteral("pColour"), QString::number(Length), linear};
    document.Genes = std::move(genes);
    return document;
}

// The picture without labels, as the screen keeps it.
QImage Picture(const TDocumentData& document)
{
    QImage picture(Map::PictureWidth, Map::PictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Platform::TRasterCanvas canvas(picture);
    Map::PaintPicture(canvas, document, Map::PlaceLabels(document, Map::DefaultMapFont()));
    return picture;
}

TColor PixelAt(const QImage& image, int x, int y) { return Platform::FromQRgb(image.pixel(x, y)); }

// The runs of colours across the backbone at a position, the gene's middle unless told: along the
// ray from radius 135 to 162 on a circular map (a box's direction arrow lies further out), from
// y = 285 to 315 on a linear one (the arrow lies above 285).
std::vector<TColor> RunsAcross(const QImage& picture, bool linear, int position = Middle)
{
    std::vector<TColor> runs;
    const auto add = [&](TColor colour) {
        if (runs.empty() || runs.back() != colour)
            runs.push_back(colour);
    };
    if (linear) {
        const int x = Map::LinPointFor(Length, position, 0).x;
        for (int y = 285; y <= 315; ++y)
            add(PixelAt(picture, x, y));
        return runs;
    }
    const double angle = static_cast<double>(position) / Length * 2 * std::numbers::pi - std::numbers::pi / 2;
    for (double r = 135; r <= 162; r += 0.25)
        add(PixelAt(picture, static_cast<int>(std::floor(Map::CentreX + 0.5 + std::cos(angle) * r)),
                    static_cast<int>(std::floor(Map::CentreY + 0.5 + std::sin(angle) * r))));
    return runs;
}

int CountOf(const QImage& picture, TColor colour)
{
    const QRgb wanted = Platform::ToQRgb(colour) & 0xFFFFFF;
    const auto isWanted = [wanted](QRgb pixel) { return (pixel & 0xFFFFFF) == wanted; };
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        count += static_cast<int>(std::count_if(row, row + picture.width(), isWanted));
    }
    return count;
}

std::string Names(const std::vector<TColor>& colours)
{
    std::string text;
    for (const TColor colour : colours)
        text += Platform::HexName(Platform::ToRgb(colour)).toStdString() + ' ';
    return text;
}

struct TColourCase {
    int Style;
    std::optional<TRgb> Fill;
    std::optional<TRgb> Outline;
    // Across the gene: the white outside, the outline, the inside, the outline, the white inside.
    std::vector<TColor> Runs;
};

TEST(GeneColours, OwnColoursFillAndOutlineAGeneOnBothKindsOfMap)
{
    const TColor blue = FromRgb(Blue);
    const TColor crimson = FromRgb(Crimson);
    const TColourCase cases[] = {
        {0, Blue, Crimson, {White, crimson, blue, crimson, White}}, // white arrow, both colours own
        {2, Blue, std::nullopt, {White, Black, blue, Black, White}}, // black arrow: outlined black
        {4, Blue, std::nullopt, {White, blue, White}},               // grey box: outlined in its fill
        {7, std::nullopt, Crimson, {White, crimson, Gray, crimson, White}}, // grey fill, own outline
        {6, Blue, Crimson, {White, crimson, blue, crimson, White}},  // white box
    };
    for (const bool linear : {false, true})
        for (const TColourCase& c : cases) {
            SCOPED_TRACE((linear ? "linear, style " : "circular, style ") + std::to_string(c.Style));
            const QImage picture = Picture(MapOf(linear, {GeneOf(c.Style, c.Fill, c.Outline)}));
            const std::vector<TColor> runs = RunsAcross(picture, linear);
            EXPECT_EQ(runs, c.Runs) << Names(runs);
            EXPECT_EQ(CountOf(picture, Platform::clRed), 0) << "no marker left";
            // The fill stayed inside: the corner is white, the backbone away from the gene black.
            EXPECT_EQ(PixelAt(picture, 2, 2), White);
            const Platform::TPoint far = Map::TMapScale{Length, linear}.At(4000, 0);
            EXPECT_EQ(CountOf(picture.copy(far.x - 1, far.y - 1, 3, 3), Black), 3);

            // Through 0 from 4500 to 500, on either side of 0, on the circle and on each piece of
            // the bar; the far backbone is then at 2500.
            TGene through = GeneOf(c.Style, c.Fill, c.Outline);
            through.Start = 4500;
            through.End = 500;
            through.ThroughOrigin = true;
            const QImage pieces = Picture(MapOf(linear, {through}));
            for (const int position : {4750, 250}) {
                const std::vector<TColor> across = RunsAcross(pieces, linear, position);
                EXPECT_EQ(across, c.Runs) << "through 0 at " << position << ": " << Names(across);
            }
            EXPECT_EQ(CountOf(pieces, Platform::clRed), 0) << "no marker left through 0";
            const Platform::TPoint opposite = Map::TMapScale{Length, linear}.At(2500, 0);
            EXPECT_EQ(CountOf(pieces.copy(opposite.x - 1, opposite.y - 1, 3, 3), Black), 3);
        }
}

// A gene of a colour other than white with a one-pixel outline has a marker of one pixel. A fill
// that got out through it would reach the picture's corners or the circle's centre.
TEST(GeneColours, RandomColouredGenesNeverLeakTheirFill)
{
    std::mt19937 random(2312);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const TRgb fill{12, 200, 90};
    for (int round = 0; round < 1500; ++round) {
        TDocumentData document;
        const int length = uniform(0, 3) == 0 ? uniform(2, 300) : uniform(301, 32767);
        document.Plasmid = {QStringLiteral("p"), QString::number(length), uniform(0, 4) == 0};
        TGene gene = GeneOf(3 * uniform(0, 2), fill, uniform(0, 1) == 0 ? std::optional<TRgb>(Crimson) : std::nullopt,
                            uniform(0, Map::ThicknessCount - 1));
        gene.Start = static_cast<std::int16_t>(uniform(0, length));
        const int reach = uniform(0, 1) == 0 ? std::max(1, length / 40) : length;
        gene.End = static_cast<std::int16_t>(std::clamp(gene.Start + uniform(-reach, reach), 0, length));
        // Each gene also through 0, where its ends make another.
        for (const bool through : {false, true}) {
            if (through && gene.Start == gene.End)
                continue;
            gene.ThroughOrigin = through;
            document.Genes = {gene};
            const QImage picture = Picture(document);
            const std::string what = "round " + std::to_string(round) + ": length " + std::to_string(length) + ", "
                + std::to_string(gene.Start) + " -> " + std::to_string(gene.End) + (through ? " through 0" : "")
                + ", style " + std::to_string(gene.Style) + ", thickness " + std::to_string(gene.Thickness)
                + (document.Plasmid.Linear ? ", linear" : ", circular");
            ASSERT_EQ(CountOf(picture, Platform::clRed), 0) << what;
            for (const QPoint far : {QPoint(0, 0), QPoint(561, 0), QPoint(0, 449), QPoint(561, 449),
                                     QPoint(Map::CentreX, Map::CentreY)})
                ASSERT_EQ(PixelAt(picture, far.x(), far.y()), White) << what;
        }
    }
}

TEST(GeneColours, TheMarkerColourIsDrawnOneStepOffIt)
{
    const TRgb marker{255, 0, 0};
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        const TGene alone = GeneOf(0, marker, marker);
        const QImage picture = Picture(MapOf(linear, {alone}));
        EXPECT_EQ(CountOf(picture, Platform::clRed), 0);
        const std::vector<TColor> runs = RunsAcross(picture, linear);
        EXPECT_EQ(runs, (std::vector<TColor>{White, FromRgb({254, 0, 0}), White})) << Names(runs);
        const Map::TFigureShape figure = Map::GeneFigures({Length, linear}, alone).front();
        EXPECT_EQ(figure.Fill, QColor(254, 0, 0));
        EXPECT_EQ(figure.Outline, QColor(254, 0, 0));

        // A small box in those colours under a wide blue arrow: the arrow, drawn after it, fills
        // over the box whole. Had the box kept the marker, the arrow's fill would stop at it.
        TGene box = GeneOf(6, marker, marker, 1);
        box.Start = 1400;
        box.End = 1600;
        const QImage stacked = Picture(MapOf(linear, {GeneOf(0, Blue, std::nullopt, 3), box}));
        const std::vector<TColor> across = RunsAcross(stacked, linear);
        EXPECT_EQ(across, (std::vector<TColor>{White, Black, FromRgb(Blue), Black, White})) << Names(across);
        EXPECT_EQ(CountOf(stacked, Platform::clRed), 0);
    }
}

TEST(GeneColours, OwnColoursEqualToTheStylesDrawTheSamePixels)
{
    for (const bool linear : {false, true})
        for (int style = 0; style < Map::StyleCount; ++style) {
            SCOPED_TRACE((linear ? "linear, style " : "circular, style ") + std::to_string(style));
            const QImage plain = Picture(MapOf(linear, {GeneOf(style, std::nullopt, std::nullopt)}));
            const TGene own = GeneOf(style, Platform::ToRgb(Map::FillColour(style)),
                                     Platform::ToRgb(Map::OutlineColour(style)));
            EXPECT_TRUE(SameImage(Picture(MapOf(linear, {own})), plain,
                                  QStringLiteral("style-%1-%2").arg(style).arg(linear ? "linear" : "circular")));
        }
}

TEST(GeneColours, TheVectorFigureHasTheColoursAndTheDirectionArrowStaysBlack)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        const Map::TMapScale scale{Length, linear};
        const std::vector<Map::TFigureShape> own = Map::GeneFigures(scale, GeneOf(3, Blue, Crimson));
        ASSERT_GE(own.size(), 2u);
        EXPECT_EQ(own.front().Fill, QColor(31, 119, 180));
        EXPECT_EQ(own.front().Outline, QColor(214, 39, 40));
        for (std::size_t i = 1; i < own.size(); ++i)
            EXPECT_EQ(own[i].Outline, QColor(Qt::black)) << "the direction arrow";
        const Map::TFigureShape grey = Map::GeneFigures(scale, GeneOf(1, Blue, std::nullopt)).front();
        EXPECT_EQ(grey.Fill, QColor(31, 119, 180));
        EXPECT_EQ(grey.Outline, QColor(31, 119, 180)) << "a grey style is outlined in its fill";
        EXPECT_EQ(Map::GeneFigures(scale, GeneOf(0, Blue, Crimson, 0)).front().Fill.alpha(), 0)
            << "thickness 0 has no inside to fill";

        // Through 0: one outline on the circle, one for each piece on the line, all in the gene's
        // colours; a grey arrow's body piece is outlined in its fill as the gene is.
        for (const int style : {1, 3}) {
            TGene through = GeneOf(style, Blue, style == 1 ? std::nullopt : std::optional<TRgb>(Crimson));
            through.Start = 4500;
            through.End = 500;
            through.ThroughOrigin = true;
            const QColor outline = style == 1 ? QColor(31, 119, 180) : QColor(214, 39, 40);
            std::vector<Map::TFigureShape> outlines;
            for (const Map::TFigureShape& figure : Map::GeneFigures(scale, through))
                if (figure.Outline != QColor(Qt::black))
                    outlines.push_back(figure);
            ASSERT_EQ(outlines.size(), linear ? 2u : 1u) << "style " << style;
            for (const Map::TFigureShape& figure : outlines) {
                EXPECT_EQ(figure.Fill, QColor(31, 119, 180)) << "style " << style;
                EXPECT_EQ(figure.Outline, outline) << "style " << style;
            }
        }
    }
}

// ---- Pictures of a coloured map: its gene, and a site whose caption is green.

constexpr TRgb Green{0, 128, 0};

Export::TPictureSource ColouredMap(bool linear)
{
    TDocumentData document = MapOf(linear, {GeneOf(6, Blue, Crimson, 3)});
    // The gene's label out of the way, in the top-left corner.
    document.Genes[0].CircLabel = document.Genes[0].LinLabel = {4, 4};
    Document::TSite site{QStringLiteral("EcoRI"), 3500, false, {}};
    site.CaptionColour = Green;
    document.Sites = {site};
    Map::PlaceSitesAtDefaults(document);
    return {document, Map::DefaultMapFont(), Map::UnframedWindowSize};
}

QPoint GeneMiddle(bool linear)
{
    const QPointF exact = Map::TMapScale{Length, linear}.ExactAt(Middle, 0);
    return {static_cast<int>(exact.x()), static_cast<int>(exact.y())};
}

QRect SiteLabel(const Export::TPictureSource& source)
{
    return Map::PlaceLabel(source.Document, source.Font, {Map::TLabelKind::lkSite, 0}).Bounds;
}

testing::AssertionResult Near(QColor actual, QColor expected)
{
    const int off = std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                              std::abs(actual.blue() - expected.blue())});
    if (off <= 4)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// Text in green on white: every pixel a blend of the two (red and blue alike, green above them),
// many of them, and some nearly the green itself.
testing::AssertionResult GreenText(const QImage& picture, const QRect& bounds)
{
    int blended = 0;
    int strong = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (p == QColor(Qt::white))
                continue;
            if (std::abs(p.red() - p.blue()) > 6 || p.green() < p.red())
                return testing::AssertionFailure() << "a pixel " << p.name().toStdString() << " at " << x << "," << y;
            ++blended;
            strong += p.red() < 60 ? 1 : 0;
        }
    if (blended < 20 || strong < 3)
        return testing::AssertionFailure() << blended << " text pixels, " << strong << " of them strong";
    return testing::AssertionSuccess();
}

TEST(ColouredPictures, ThePaintedMapHasTheGenesColoursAndTheGreenCaption)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        const Export::TPictureSource source = ColouredMap(linear);
        // Copy and print take this picture; the screen draws its labels with the same code.
        const QImage painted = Map::PaintMap(source.Document, source.Font, source.WindowOuterSize);
        EXPECT_EQ(QColor(painted.pixel(GeneMiddle(linear))), QColor(31, 119, 180));
        EXPECT_TRUE(GreenText(painted, SiteLabel(source)));
        EXPECT_EQ(CountOf(painted, Platform::clRed), 0);
    }
}

TEST(ColouredPictures, SvgPdfAndLargePngDrawTheColours)
{
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "circular");
        const QString name = linear ? QStringLiteral("coloured-linear") : QStringLiteral("coloured-circular");
        const Export::TPictureSource source = ColouredMap(linear);
        const Map::TMapFigure figure = Map::MapFigure(source.Document, source.Font, source.WindowOuterSize);
        const QPoint middle = GeneMiddle(linear);

        const QByteArray svg = Export::SvgBytes(figure, name);
        EXPECT_TRUE(svg.contains("#1f77b4")) << "the fill";
        EXPECT_TRUE(svg.contains("#d62728")) << "the outline";
        const QString svgFile = QDir(TestOutputDir()).filePath(name + QStringLiteral(".svg"));
        WriteFileBytes(svgFile, svg);
        const QImage drawnSvg = RasteriseSvg(svgFile, QSize(562, 450));
        ASSERT_FALSE(drawnSvg.isNull());
        EXPECT_TRUE(Near(drawnSvg.pixelColor(middle), QColor(31, 119, 180)));
        EXPECT_TRUE(GreenText(drawnSvg, SiteLabel(source))) << "svg";

        const QString pdfFile = QDir(TestOutputDir()).filePath(name + QStringLiteral(".pdf"));
        WriteFileBytes(pdfFile, Export::PdfBytes(figure, name));
        const QImage drawnPdf = RasterisePdf(pdfFile, 72);
        ASSERT_FALSE(drawnPdf.isNull());
        EXPECT_TRUE(Near(drawnPdf.pixelColor(middle), QColor(31, 119, 180)));
        EXPECT_TRUE(GreenText(drawnPdf, SiteLabel(source))) << "pdf";

        const QImage large = Export::PngPicture(source, 4);
        EXPECT_TRUE(Near(large.pixelColor(middle * 4 + QPoint(2, 2)), QColor(31, 119, 180)));
        EXPECT_TRUE(GreenText(large, QRect(SiteLabel(source).topLeft() * 4, SiteLabel(source).size() * 4)))
            << "png";
    }
}

} // namespace
