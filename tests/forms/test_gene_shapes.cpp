// Gene shapes on the map: the style table and half widths, the circular shape points, and the
// red-marker fill of every style, thickness and direction on both kinds of map, for ordinary genes
// and for genes through position 0: one shape over the short way through 0 on a circular map, two
// pieces at the ends of the bar on a linear one. A fill that gets out of its outline paints the
// whole picture, so besides a table of genes a sweep of random genes (short ones, genes of no
// length, tiny and huge plasmids, each also through 0) checks that no marker is left and that
// nothing outside a gene's own region changes.

#include "Drawform/Drawform.h"
#include "Map/GeneStyles.h"
#include "Map/GeneShapes.h"
#include "Map/MapPainter.h"
#include "Map/Geometry.h"
#include "Platform/Numbers.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Map::CircPointFor;
using Map::LinPointFor;
using Platform::clBlack;
using Platform::clGray;
using Platform::clRed;
using Platform::clWhite;
using Platform::RoundHalfEven;
using Platform::TColor;
using Platform::TPoint;

namespace {

struct TGeneCase {
    int Length;
    int Start;
    int End;
    int Style;
    int Thickness;
    bool Linear;
    bool ThroughOrigin = false;
};

std::string Describe(const TGeneCase& c)
{
    return "length " + std::to_string(c.Length) + ", " + std::to_string(c.Start) + " -> " + std::to_string(c.End)
        + (c.ThroughOrigin ? " through 0" : "") + ", style " + std::to_string(c.Style) + ", thickness "
        + std::to_string(c.Thickness) + (c.Linear ? ", linear" : ", circular");
}

bool RunsForward(const TGeneCase& c) { return (c.Start < c.End) != c.ThroughOrigin; }

// What each shape of a gene is: the gene's own, or on a linear map the body alone of an arrow
// through 0 (a box) or its head from the bar's end (a head no longer than the piece).
enum class TPart { Whole, Body, Head };

// One shape of a gene as an ordinary gene of its own.
struct TShape {
    TGeneCase Case;
    TPart Part;
};

// A gene through 0 is one shape on a circular map, from its start on without a break through 0 to
// its end, its higher end one length lower; on a linear map it is two pieces at the ends of the bar,
// each running the gene's way, the one with the start first, a piece of no length left out.
std::vector<TShape> ShapesOf(const TGeneCase& c)
{
    if (!c.ThroughOrigin)
        return {{c, TPart::Whole}};
    TGeneCase plain = c;
    plain.ThroughOrigin = false;
    if (!c.Linear) {
        (c.Start > c.End ? plain.Start : plain.End) -= c.Length;
        return {{plain, TPart::Whole}};
    }
    const bool forward = RunsForward(c);
    TGeneCase first = plain;
    TGeneCase second = plain;
    first.End = forward ? c.Length : 0;
    second.Start = forward ? 0 : c.Length;
    const bool arrow = Map::IsArrowStyle(c.Style);
    std::vector<TShape> shapes;
    for (const TShape& shape : {TShape{first, arrow ? TPart::Body : TPart::Whole},
                                TShape{second, arrow ? TPart::Head : TPart::Whole}})
        if (shape.Case.Start != shape.Case.End)
            shapes.push_back(shape);
    if (shapes.size() == 1)
        shapes.front().Part = TPart::Whole;
    if (shapes.empty()) {
        // From the length through 0 to 0, or back: nothing but its start.
        plain.End = plain.Start;
        shapes.push_back({plain, TPart::Whole});
    }
    return shapes;
}

TColor PixelOf(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return clWhite;
    return Platform::FromQRgb(image.pixel(x, y));
}

TColor PixelOf(const QImage& image, TPoint p) { return PixelOf(image, p.x, p.y); }

// The colours met along a straight walk, each run of one colour once.
std::vector<TColor> ColoursAlong(const QImage& image, double x0, double y0, double x1, double y1)
{
    std::vector<TColor> colours;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) * 4)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const TColor c = PixelOf(image, static_cast<int>(std::floor(x0 + (x1 - x0) * t)),
                                 static_cast<int>(std::floor(y0 + (y1 - y0) * t)));
        if (colours.empty() || colours.back() != c)
            colours.push_back(c);
    }
    return colours;
}

std::vector<TColor> Runs(std::vector<TColor> colours)
{
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

// The walk along the ray at the angle of a position, from one radius to another.
std::vector<TColor> ColoursAlongRay(const QImage& image, int length, double position, double fromRadius,
                                    double toRadius)
{
    const double angle = position / length * 2 * std::numbers::pi - std::numbers::pi / 2;
    const double cx = Map::CentreX + 0.5;
    const double cy = Map::CentreY + 0.5;
    return ColoursAlong(image, cx + std::cos(angle) * fromRadius, cy + std::sin(angle) * fromRadius,
                        cx + std::cos(angle) * toRadius, cy + std::sin(angle) * toRadius);
}

// The radius at which the walk along the ray at a position first meets the colour, or 0.
double FirstRadiusOf(const QImage& image, int length, double position, double fromRadius, double toRadius,
                     TColor colour)
{
    const int steps = std::max(1, static_cast<int>(std::abs(toRadius - fromRadius) * 4));
    for (int i = 0; i <= steps; ++i) {
        const double r = fromRadius + (toRadius - fromRadius) * i / steps;
        if (ColoursAlongRay(image, length, position, r, r).front() == colour)
            return r;
    }
    return 0;
}

int CircHeadLength(int length) { return RoundHalfEven(length * 0.022); }
int LinHeadLength(int length) { return RoundHalfEven(length * 0.03); }

// Where a shape may draw: the positions it covers, widened by an arrow head that lies beyond a
// short gene's start and by the small direction arrow, and the offsets from the backbone it
// reaches; three pixels more all round. The positions may lie below 0 on a circular map.
struct TShapeRegion {
    int Length;
    bool Linear;
    double FromPos;
    double ToPos;
    int Reach;

    static constexpr double Margin = 3.0;

    bool Contains(int x, int y) const
    {
        if (Linear) {
            const int left = LinPointFor(Length, static_cast<int>(std::floor(FromPos)), 0).x;
            const int right = LinPointFor(Length, static_cast<int>(std::ceil(ToPos)), 0).x;
            return x >= left - Margin && x <= right + Margin && std::abs(y - Map::LinearBaseY) <= Reach + Margin;
        }
        const double dx = x - Map::CentreX;
        const double dy = y - Map::CentreY;
        const double r = std::hypot(dx, dy);
        if (std::abs(r - Map::BaseRadius) > Reach + Margin)
            return false;
        const double turn = 2 * std::numbers::pi;
        const double from = FromPos / Length * turn;
        const double span = (ToPos - FromPos) / Length * turn;
        const double tolerance = (Margin + 1.5) / std::max(r, 1.0);
        if (span + 2 * tolerance >= turn)
            return true;
        const double angle = std::atan2(dy, dx) + std::numbers::pi / 2; // 0 at the top, clockwise
        const double fromStart = std::fmod(std::fmod(angle - from, turn) + turn, turn);
        return fromStart <= span + tolerance || fromStart >= turn - tolerance;
    }
};

TShapeRegion RegionOf(const TShape& shape)
{
    const TGeneCase& c = shape.Case;
    const int d = Map::HalfWidthFor(c.Style, c.Thickness);
    std::vector<double> positions{static_cast<double>(c.Start), static_cast<double>(c.End)};
    int reach = d;
    const bool forward = c.End > c.Start;
    if (shape.Part == TPart::Head) {
        reach = RoundHalfEven(1.7 * d);
    } else if (Map::IsArrowStyle(c.Style) && shape.Part == TPart::Whole) {
        const int h = c.Linear ? LinHeadLength(c.Length) : CircHeadLength(c.Length);
        positions.push_back(forward || c.Start == c.End ? c.End - h : c.End + h);
        reach = RoundHalfEven(1.7 * d);
    } else if (Map::HasDirectionArrow(c.Style)) {
        const int q = RoundHalfEven(std::abs(c.End - c.Start) * 0.25);
        const int k = RoundHalfEven(c.Length * (c.Linear ? 0.02 : 0.01));
        const int tip = forward ? c.End - q : c.End + q;
        positions.push_back(forward ? tip - k : tip + k);
        reach = d + 14;
    }
    const auto [lo, hi] = std::minmax_element(positions.begin(), positions.end());
    return {c.Length, c.Linear, *lo, *hi, reach};
}

// Where a gene may draw: where any of its shapes may.
struct TGeneRegion {
    std::vector<TShapeRegion> Shapes;

    bool Contains(int x, int y) const
    {
        return std::any_of(Shapes.begin(), Shapes.end(),
                           [&](const TShapeRegion& shape) { return shape.Contains(x, y); });
    }
};

TGeneRegion RegionOf(const TGeneCase& c)
{
    TGeneRegion region;
    for (const TShape& shape : ShapesOf(c))
        region.Shapes.push_back(RegionOf(shape));
    return region;
}

class GeneShapesTest : public ProgramTest {
protected:
    // Sets the length and the map kind as a file would, without the parameters dialog's OK.
    static void SetPlasmid(int length, bool linear)
    {
        PlasmidForm->Document.SetPlasmid({QStringLiteral("pTest"), QString::number(length), linear});
    }

    static Document::TGene GeneOf(const TGeneCase& c)
    {
        Document::TGene gene;
        gene.Name = QStringLiteral("gene");
        gene.Start = static_cast<std::int16_t>(c.Start);
        gene.End = static_cast<std::int16_t>(c.End);
        gene.Style = static_cast<std::int16_t>(c.Style);
        gene.Thickness = static_cast<std::int16_t>(c.Thickness);
        gene.ThroughOrigin = c.ThroughOrigin;
        return gene;
    }

    // A gene put into the document as the file reader puts one; its index.
    static int AddGene(const TGeneCase& c)
    {
        PlasmidForm->Document.AddGene(GeneOf(c));
        return static_cast<int>(PlasmidForm->Document.Data().Genes.size()) - 1;
    }

    static void RemoveGene(int index) { PlasmidForm->Document.RemoveGene(index); }

    // The picture as the map view draws it from the document.
    static QImage Redraw() { return MapBitmap(); }

    // The outline points of a gene on the current circular map.
    static Map::TGeneShape ShapeOf(const TGeneCase& c)
    {
        return Map::CircularGeneShape(Map::ScaleOf(PlasmidForm->Document.Data()), GeneOf(c));
    }

    // The map with the gene and the same map without it.
    static std::pair<QImage, QImage> DrawWithAndWithout(const TGeneCase& c)
    {
        SetPlasmid(c.Length, c.Linear);
        const QImage without = Redraw();
        const int gene = AddGene(c);
        const QImage with = Redraw();
        RemoveGene(gene);
        return {with, without};
    }
};

// No marker red anywhere, and every pixel outside the gene's region as on the map without it.
::testing::AssertionResult StaysInItsRegion(const TGeneCase& c, const QImage& with, const QImage& without)
{
    const TGeneRegion region = RegionOf(c);
    const QRgb red = Platform::ToQRgb(clRed);
    for (int y = 0; y < with.height(); ++y) {
        const auto* rowWith = reinterpret_cast<const QRgb*>(with.constScanLine(y));
        const auto* rowWithout = reinterpret_cast<const QRgb*>(without.constScanLine(y));
        for (int x = 0; x < with.width(); ++x) {
            if (rowWith[x] == red)
                return ::testing::AssertionFailure() << Describe(c) << ": marker red left at " << x << "," << y;
            if (rowWith[x] != rowWithout[x] && !region.Contains(x, y)) {
                SameImage(with, without, QStringLiteral("gene-outside-region"));
                return ::testing::AssertionFailure() << Describe(c) << ": changed outside its region at " << x << ","
                                                     << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(GeneStyleTable, HalfWidthsFollowTheThicknessAndStyle)
{
    const int expected[4][2] = {{0, 0}, {6, 5}, {8, 7}, {9, 8}}; // [thickness][styles 0 and 3 | others]
    for (int style = 0; style < Map::StyleCount; ++style)
        for (int thickness = 0; thickness < Map::ThicknessCount; ++thickness) {
            const bool wide = style == 0 || style == 3;
            EXPECT_EQ(Map::HalfWidthFor(style, thickness), expected[thickness][wide ? 0 : 1])
                << "style " << style << " thickness " << thickness;
        }
}

TEST(GeneStyleTable, FillAndOutlineColoursRepeatEveryThreeStyles)
{
    const TColor fills[3] = {clWhite, clGray, clBlack};
    const TColor outlines[3] = {clBlack, clGray, clBlack};
    const int widths[3] = {1, 2, 2};
    for (int style = 0; style < Map::StyleCount; ++style) {
        EXPECT_EQ(Map::FillColour(style), fills[style % 3]) << style;
        EXPECT_EQ(Map::OutlineColour(style), outlines[style % 3]) << style;
        EXPECT_EQ(Map::CircOutlineWidth(style), widths[style % 3]) << style;
        EXPECT_EQ(Map::IsArrowStyle(style), style <= 2) << style;
        EXPECT_EQ(Map::HasDirectionArrow(style), style >= 3 && style <= 5) << style;
    }
}

TEST_F(GeneShapesTest, ShapePointsOfAForwardAndAReverseArrow)
{
    SetPlasmid(5000, false);
    const Map::TGeneShape forward = ShapeOf({5000, 1000, 2000, 0, 1, false});
    // A head of Round(5000 * 0.022) = 110 bp: its base at 1890, 20 pixels wide there. The points
    // are the circular map points of 5000 bp: 1000 at 72 degrees past the top, 1890 at 136.08,
    // 2000 at 144, at radius 150 plus the offset, both coordinates truncated.
    EXPECT_EQ(forward.HalfWidth, 6);
    EXPECT_EQ(forward.StartOuter, (TPoint{426, 173}));
    EXPECT_EQ(forward.StartInner, (TPoint{414, 177}));
    EXPECT_EQ(forward.EndPoint, (TPoint{366, 343}));
    EXPECT_EQ(forward.BaseOuter, (TPoint{386, 334}));
    EXPECT_EQ(forward.BaseInner, (TPoint{377, 325}));
    EXPECT_EQ(forward.HeadOuter, (TPoint{388, 337}));
    EXPECT_EQ(forward.HeadInner, (TPoint{375, 322}));

    // Reversed: the tip at 1000 and the head's base at 1000 + 110.
    const Map::TGeneShape reverse = ShapeOf({5000, 2000, 1000, 0, 1, false});
    EXPECT_EQ(reverse.EndPoint, (TPoint{420, 175}));
    EXPECT_EQ(reverse.BaseOuter, (TPoint{431, 194}));
    EXPECT_EQ(reverse.HeadInner, (TPoint{415, 197}));
    EXPECT_EQ(reverse.StartOuter, (TPoint{369, 348}));

    // Round(1.7 * d) for d = 0, 5, 7, 8 (style 1) and 9 (style 0): 0, 8 (8.5 rounds to even), 12,
    // 14 and 15, the head's outer corner at 1890 at that offset.
    struct THead {
        int Style, Thickness;
        TPoint HeadOuter;
    };
    const THead heads[] = {
        {1, 0, {382, 330}}, {1, 1, {387, 335}}, {1, 2, {390, 338}}, {1, 3, {391, 340}}, {0, 3, {392, 340}},
    };
    for (const THead& h : heads) {
        EXPECT_EQ(ShapeOf({5000, 1000, 2000, h.Style, h.Thickness, false}).HeadOuter, h.HeadOuter) << "style " << h.Style << ", thickness " << h.Thickness;
    }
}

TEST_F(GeneShapesTest, AWhiteArrowOnACircularMapHasBlackEdgesAtRadius156And144)
{
    SetPlasmid(5000, false);
    AddGene({5000, 1000, 2000, 0, 1, false});
    const QImage map = Redraw();
    // Across the body at position 1500: white inside, black edges, white around.
    for (const double radius : {156.0, 144.0}) {
        const auto colours = ColoursAlongRay(map, 5000, 1500, 150, radius > 150 ? radius + 3 : radius - 3);
        EXPECT_EQ(colours, (std::vector<TColor>{clWhite, clBlack, clWhite})) << radius;
        EXPECT_NEAR(FirstRadiusOf(map, 5000, 1500, 150, radius > 150 ? radius + 3 : radius - 3, clBlack), radius, 1.0);
    }
    // The backbone is hidden inside.
    EXPECT_EQ(ColoursAlongRay(map, 5000, 1400, 147, 153), std::vector<TColor>{clWhite});
    // The head widens to offsets +10 and -10 at its base, 1890; its corners are on the outline.
    for (const int offset : {10, 6, -6, -10})
        EXPECT_EQ(PixelOf(map, CircPointFor(5000, 1890, offset)), clBlack) << offset;
    EXPECT_EQ(PixelOf(map, CircPointFor(5000, 1890, 0)), clWhite);
    EXPECT_EQ(PixelOf(map, CircPointFor(5000, 1890, 13)), clWhite);
    // The tip at 2000 on the backbone, which goes on beyond it.
    EXPECT_NEAR(FirstRadiusOf(map, 5000, 1999, 150, 160, clBlack), 150, 1.5);
    EXPECT_EQ(ColoursAlongRay(map, 5000, 2010, 153, 160), std::vector<TColor>{clWhite});
}

TEST_F(GeneShapesTest, AGrayArrowOnALinearMap)
{
    SetPlasmid(5000, true);
    AddGene({5000, 1000, 2000, 1, 1, true});
    const QImage map = Redraw();
    // Body y 295..305 from x 120, head base at x 205 (position 1850) from y 292 to 308, tip at 220.
    for (const TPoint p : {TPoint{150, 295}, TPoint{150, 305}, TPoint{150, 300}, TPoint{120, 300}, TPoint{205, 292},
                           TPoint{205, 308}, TPoint{205, 300}, TPoint{212, 300}, TPoint{220, 300}})
        EXPECT_EQ(PixelOf(map, p), clGray) << p.x << "," << p.y;
    for (const TPoint p : {TPoint{150, 294}, TPoint{150, 306}, TPoint{205, 291}, TPoint{205, 309}, TPoint{221, 299},
                           TPoint{221, 301}, TPoint{204, 293}})
        EXPECT_EQ(PixelOf(map, p), clWhite) << p.x << "," << p.y;
    // The backbone goes on outside the gene and nowhere inside it.
    EXPECT_EQ(PixelOf(map, 119, 300), clBlack);
    EXPECT_EQ(PixelOf(map, 221 + 5, 300), clBlack);
    for (int x = 120; x <= 220; ++x)
        EXPECT_EQ(PixelOf(map, x, 300), clGray) << x;
}

// The body of a shape: the positions between its ends, up to the head's base for an arrow, none
// for a head alone. Below 0 on a circular map for a gene through 0.
struct TBody {
    double From;
    double To;
    double Middle() const { return (From + To) / 2; }
};

std::vector<TBody> BodiesOf(const TGeneCase& gene)
{
    std::vector<TBody> bodies;
    for (const TShape& shape : ShapesOf(gene)) {
        const TGeneCase& c = shape.Case;
        const bool forward = c.End > c.Start;
        const int head = c.Linear ? LinHeadLength(c.Length) : CircHeadLength(c.Length);
        const bool arrow = shape.Part == TPart::Head || (shape.Part == TPart::Whole && Map::IsArrowStyle(c.Style));
        const double base = arrow ? (forward ? c.End - head : c.End + head) : c.End;
        if (arrow && (forward ? base <= c.Start : base >= c.Start))
            continue;
        bodies.push_back({std::min<double>(c.Start, base), std::max<double>(c.Start, base)});
    }
    return bodies;
}

// Every pixel of each body two pixels clear of the outline (three of a circular one, whose outline
// is two pixels wide) has the fill colour, the backbone's too.
void ExpectFilledInside(const TGeneCase& c, const QImage& map)
{
    const int d = Map::HalfWidthFor(c.Style, c.Thickness);
    const TColor fill = Map::FillColour(c.Style);
    const double clearBp = 3.0 * c.Length / (2 * std::numbers::pi * Map::BaseRadius);
    for (const TBody& body : BodiesOf(c)) {
        const int left = LinPointFor(c.Length, static_cast<int>(body.From), 0).x;
        const int right = LinPointFor(c.Length, static_cast<int>(body.To), 0).x;
        const auto onBody = [&](double position) {
            return position >= body.From + clearBp && position <= body.To - clearBp;
        };
        int inside = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                bool isInside = false;
                if (c.Linear) {
                    isInside = x >= left + 2 && x <= right - 2 && std::abs(y - Map::LinearBaseY) <= d - 2;
                } else {
                    const double dx = x - Map::CentreX;
                    const double dy = y - Map::CentreY;
                    const double turns = (std::atan2(dy, dx) + std::numbers::pi / 2) / (2 * std::numbers::pi);
                    const double position = std::fmod(turns * c.Length + c.Length, c.Length);
                    isInside = std::abs(std::hypot(dx, dy) - Map::BaseRadius) <= d - 3
                        && (onBody(position) || onBody(position - c.Length));
                }
                if (isInside) {
                    ++inside;
                    ASSERT_EQ(PixelOf(map, x, y), fill) << x << "," << y;
                }
            }
        EXPECT_GT(inside, 100) << "the body " << body.From << ".." << body.To;
    }
}

// Across each body at its middle: the fill, the outline in its final colour, then the white around.
void ExpectOutlineAcross(const TGeneCase& c, const QImage& map)
{
    const int d = Map::HalfWidthFor(c.Style, c.Thickness);
    const std::vector<TColor> expected = Runs({Map::FillColour(c.Style), Map::OutlineColour(c.Style), clWhite});
    for (const TBody& body : BodiesOf(c)) {
        SCOPED_TRACE(body.Middle());
        if (c.Linear) {
            const double x = LinPointFor(c.Length, static_cast<int>(body.Middle()), 0).x + 0.5;
            EXPECT_EQ(ColoursAlong(map, x, 300.5, x, 300.5 - d - 3), expected);
            EXPECT_EQ(ColoursAlong(map, x, 300.5, x, 300.5 + d + 3), expected);
        } else {
            EXPECT_EQ(ColoursAlongRay(map, c.Length, body.Middle(), 150, 150 + d + 4), expected);
            EXPECT_EQ(ColoursAlongRay(map, c.Length, body.Middle(), 150, 150 - d - 4), expected);
        }
    }
}

// Along the backbone from the middle of the shape with the start towards the start, the first
// thing after the fill is the tail.
void ExpectTailAfterFill(const TGeneCase& gene, const QImage& map)
{
    const TColor fill = Map::FillColour(gene.Style);
    const TColor outline = Map::OutlineColour(gene.Style);
    if (fill == outline)
        return;
    const TGeneCase c = ShapesOf(gene).front().Case;
    const bool forward = c.End > c.Start;
    std::vector<TColor> along;
    if (c.Linear) {
        const double startX = LinPointFor(c.Length, c.Start, 0).x + 0.5;
        const double middleX = LinPointFor(c.Length, (c.Start + c.End) / 2, 0).x + 0.5;
        along = ColoursAlong(map, middleX, 300.5, startX + (forward ? -3 : 3), 300.5);
    } else {
        const double step = forward ? -1 : 1;
        for (double p = (c.Start + c.End) / 2.0; std::abs(p - c.Start) <= 10 || (p - c.Start) * step < 0; p += step) {
            const TColor colour = ColoursAlongRay(map, c.Length, p, 149.5, 149.5).front();
            if (along.empty() || along.back() != colour)
                along.push_back(colour);
        }
    }
    ASSERT_GE(along.size(), 2u);
    EXPECT_EQ(along[0], fill);
    EXPECT_EQ(along[1], outline);
}

// On a linear map, along the bar from the middle of each body of a gene through 0 to the bar's end
// it meets: the fill, the square cut in the outline's colour, the white beyond the bar.
void ExpectCutAtTheBarsEnds(const TGeneCase& c, const QImage& map)
{
    const std::vector<TColor> expected = Runs({Map::FillColour(c.Style), Map::OutlineColour(c.Style), clWhite});
    for (const TBody& body : BodiesOf(c)) {
        const bool right = body.Middle() > c.Length / 2.0;
        const double middleX = LinPointFor(c.Length, static_cast<int>(body.Middle()), 0).x + 0.5;
        const double beyond = right ? Map::LinearLeft + Map::LinearWidth + 3.5 : Map::LinearLeft - 2.5;
        EXPECT_EQ(ColoursAlong(map, middleX, 300.5, beyond, 300.5), expected) << "the body " << body.Middle();
    }
}

// Where the fill starts: the middle of a circular gene; inside a linear arrow's tip; one pixel
// inside the top-left corner of a linear box, of its first piece through 0.
TPoint SeedOf(const TGeneCase& gene)
{
    const std::vector<TShape> shapes = ShapesOf(gene);
    const TGeneCase& c = shapes.front().Case;
    if (!c.Linear)
        return CircPointFor(2 * c.Length, c.Start + c.End, 0);
    if (Map::IsArrowStyle(c.Style)) {
        const TGeneCase& withTip = shapes.back().Case;
        return {LinPointFor(c.Length, withTip.End, 0).x + (withTip.End > withTip.Start ? -2 : 2), 300};
    }
    const int d = Map::HalfWidthFor(c.Style, c.Thickness);
    return {LinPointFor(c.Length, std::min(c.Start, c.End), 0).x + 1, 300 - d + 1};
}

// Every style, thickness, direction and map kind, on an ordinary gene and on one through 0 each
// way: no marker left, nothing outside the gene changed, filled inside up to the outline, the
// backbone hidden, the outline in its final colour, and through 0 on a linear map each piece cut
// square at the bar's end.
TEST_F(GeneShapesTest, EveryStyleThicknessAndDirectionIsFilledWithinItsOutline)
{
    struct TCourse {
        int Start, End;
        bool ThroughOrigin;
    };
    const TCourse courses[] = {{1000, 2000, false}, {2000, 1000, false}, {4600, 700, true}, {700, 4600, true}};
    for (const bool linear : {false, true})
        for (int style = 0; style < Map::StyleCount; ++style)
            for (int thickness = 0; thickness < Map::ThicknessCount; ++thickness)
                for (const TCourse& course : courses) {
                    const TGeneCase c{5000, course.Start, course.End, style, thickness, linear, course.ThroughOrigin};
                    SCOPED_TRACE(Describe(c));
                    const auto [with, without] = DrawWithAndWithout(c);
                    ASSERT_TRUE(StaysInItsRegion(c, with, without));
                    if (thickness == 0) {
                        // No inside: the outline lies on the backbone.
                        const double middle = BodiesOf(c).front().Middle();
                        const double x = LinPointFor(5000, static_cast<int>(middle), 0).x + 0.5;
                        const auto across = linear ? ColoursAlong(with, x, 296, x, 304.5)
                                                   : ColoursAlongRay(with, 5000, middle, 146, 154);
                        EXPECT_EQ(across, (std::vector<TColor>{clWhite, Map::OutlineColour(style), clWhite}));
                        continue;
                    }
                    ExpectFilledInside(c, with);
                    EXPECT_EQ(PixelOf(with, SeedOf(c)), Map::FillColour(style));
                    ExpectOutlineAcross(c, with);
                    ExpectTailAfterFill(c, with);
                    if (linear && c.ThroughOrigin)
                        ExpectCutAtTheBarsEnds(c, with);
                }
}

// A gene through 0 has one small arrow over its middle half on a circular map, and one over the
// middle half of each piece on a linear map, all pointing the gene's way.
TEST_F(GeneShapesTest, BoxesOfTheFirstRowShowASmallArrowTowardsTheirEnd)
{
    struct TCourse {
        int Start, End;
        bool ThroughOrigin;
    };
    // Each piece long enough for its middle to lie on the shaft.
    const TCourse courses[] = {{1000, 2000, false}, {2000, 1000, false}, {4400, 900, true}, {900, 4400, true}};
    for (const bool linear : {false, true})
        for (int style = 3; style < Map::StyleCount; ++style)
            for (const TCourse& course : courses) {
                const TGeneCase gene{5000, course.Start, course.End, style, 1, linear, course.ThroughOrigin};
                SCOPED_TRACE(Describe(gene));
                SetPlasmid(5000, linear);
                const int index = AddGene(gene);
                const QImage map = Redraw();
                RemoveGene(index);
                const int d = Map::HalfWidthFor(style, 1);
                const auto blackAcross = [&](int position) {
                    int black = 0;
                    for (int off = d + 5; off <= d + 15; ++off) {
                        const TPoint p = linear ? LinPointFor(5000, position, -off) : CircPointFor(5000, position, off);
                        black += PixelOf(map, p) == clBlack ? 1 : 0;
                    }
                    return black;
                };
                const std::vector<TShape> shapes = ShapesOf(gene);
                ASSERT_EQ(shapes.size(), linear && gene.ThroughOrigin ? 2u : 1u);
                for (const TShape& shape : shapes) {
                    const TGeneCase& c = shape.Case;
                    SCOPED_TRACE(std::to_string(c.Start) + " -> " + std::to_string(c.End));
                    // Over the middle half, the head's base 1 % (circular) or 2 % (linear) of the
                    // plasmid back from its tip.
                    const bool forward = c.End > c.Start;
                    const int q = RoundHalfEven(std::abs(c.End - c.Start) * 0.25);
                    const int tip = forward ? c.End - q : c.End + q;
                    const int base = forward ? tip - (linear ? 100 : 50) : tip + (linear ? 100 : 50);
                    const int before = c.Start + (c.End - c.Start) / 5;
                    if (Map::HasDirectionArrow(style)) {
                        EXPECT_EQ(blackAcross((c.Start + c.End) / 2), 1) << "the shaft";
                        EXPECT_GE(blackAcross(base), 5) << "the head's base";
                        EXPECT_LE(blackAcross(tip), 2) << "the tip";
                        EXPECT_EQ(blackAcross(before), 0) << "before the shaft";
                    } else {
                        for (const int position : {before, (c.Start + c.End) / 2, base, tip})
                            EXPECT_EQ(blackAcross(position), 0) << position;
                    }
                }
            }
}

TEST_F(GeneShapesTest, TheFirstGeneOfTheListLiesOnTop)
{
    SetPlasmid(5000, false);
    AddGene({5000, 1000, 2000, 2, 3, false}); // black, first in the list
    AddGene({5000, 1500, 2500, 1, 3, false}); // gray, painted first
    const QImage map = Redraw();
    EXPECT_EQ(PixelOf(map, CircPointFor(5000, 1700, 0)), clBlack);
    EXPECT_EQ(PixelOf(map, CircPointFor(5000, 2200, 0)), clGray);
}

TEST_F(GeneShapesTest, AnArrowShorterThanItsHeadIsItsHeadFilledWithTheTailLineAcrossIt)
{
    for (const bool linear : {false, true}) {
        // Heads of 110 bp (circular) and 150 bp (linear); the gene is 60 bp long.
        const TGeneCase c{5000, 1000, 1060, 1, 2, linear};
        SCOPED_TRACE(Describe(c));
        const auto [with, without] = DrawWithAndWithout(c);
        ASSERT_TRUE(StaysInItsRegion(c, with, without));
        const int head = linear ? LinHeadLength(5000) : CircHeadLength(5000);
        // The head reaches back beyond the start and is gray through and through.
        const int inHead = 1060 - head * 2 / 3;
        EXPECT_LT(inHead, 1000);
        const TPoint p = linear ? LinPointFor(5000, inHead, 0) : CircPointFor(5000, inHead, 0);
        EXPECT_EQ(PixelOf(with, p), clGray);
        const int beyond = 1060 - head - 20;
        const TPoint beyondBase = linear ? LinPointFor(5000, beyond, 0) : CircPointFor(5000, beyond, 0);
        EXPECT_EQ(PixelOf(with, beyondBase), clBlack) << "the backbone goes on behind the head";
    }
}

TEST_F(GeneShapesTest, AnArrowThroughZeroHasItsHeadAtItsEndOnBothKindsOfMap)
{
    // Style 1, thickness 2: a body 7 pixels either side of the backbone, a head 12 at its base.
    // Ten pixels out, the head is gray just after its base and the body white everywhere.
    for (const bool linear : {false, true})
        for (const bool forward : {true, false}) {
            const TGeneCase c{5000, forward ? 4600 : 700, forward ? 700 : 4600, 1, 2, linear, true};
            SCOPED_TRACE(Describe(c));
            const auto [with, without] = DrawWithAndWithout(c);
            ASSERT_TRUE(StaysInItsRegion(c, with, without));
            const int head = linear ? LinHeadLength(5000) : CircHeadLength(5000);
            const int inHead = forward ? 700 - head + 5 : 4600 + head - 5;
            const auto at = [&](int position, int offset) {
                const TPoint p = linear ? LinPointFor(5000, position, offset) : CircPointFor(5000, position, offset);
                return PixelOf(with, p);
            };
            for (const int offset : {10, -10})
                EXPECT_EQ(at(inHead, offset), clGray) << "the head at " << inHead << ", " << offset;
            // The body on both sides of 0, up to the start and away from the head.
            for (const int position : {forward ? 4650 : 650, 4950, 50}) {
                EXPECT_EQ(at(position, 0), clGray) << "the body at " << position;
                for (const int offset : {10, -10})
                    EXPECT_EQ(at(position, offset), clWhite) << "beside the body at " << position << ", " << offset;
            }
            // The long way round is the backbone alone.
            EXPECT_EQ(at(2500, 0), clBlack);
        }
}

// Short genes through 0 (an arrow no longer than its head, on a linear map pieces of a few
// pixels), genes whose end lies right at 0 or at the length, and genes through 0 that cover
// nearly all of the plasmid, with a gap between their ends at the bottom of the circle: in every
// style and thickness, on both kinds of map, the fill stays in.
TEST_F(GeneShapesTest, ShortAndNearlyWholeGenesThroughZeroAndEndsAtTheEdgesNeverLeakTheirFill)
{
    const std::pair<int, int> courses[] = {{4980, 30},   {30, 4980},   {4999, 1}, {1, 4999},   {4800, 0},
                                           {5000, 200},  {0, 4800},    {200, 5000}, {5000, 0}, {0, 5000},
                                           {2501, 2499}, {2499, 2501}, {1, 0},    {0, 1},      {2600, 2400}};
    for (const bool linear : {false, true})
        for (int style = 0; style < Map::StyleCount; ++style)
            for (int thickness = 0; thickness < Map::ThicknessCount; ++thickness)
                for (const auto& [start, end] : courses) {
                    const TGeneCase c{5000, start, end, style, thickness, linear, true};
                    SCOPED_TRACE(Describe(c));
                    const auto [with, without] = DrawWithAndWithout(c);
                    ASSERT_TRUE(StaysInItsRegion(c, with, without));
                }
    // A short arrow through 0 is its head alone and filled: on the circle the head reaches back
    // beyond the start, on the line it fills the piece with the end, cut at the bar's end.
    for (const bool linear : {false, true}) {
        const TGeneCase c{5000, 4980, 60, 1, 2, linear, true};
        SCOPED_TRACE(Describe(c));
        const auto [with, without] = DrawWithAndWithout(c);
        const int inHead = linear ? 20 : 60 - CircHeadLength(5000) * 2 / 3;
        EXPECT_EQ(PixelOf(with, linear ? LinPointFor(5000, inHead, 0) : CircPointFor(5000, inHead, 0)), clGray);
        EXPECT_EQ(PixelOf(with, linear ? LinPointFor(5000, 60, -9) : CircPointFor(5000, 60, 9)), clWhite)
            << "no more than the head";
    }
}

// A gene through 0 that ends right at 0 or at the length has one piece of no length on a linear
// map: it is drawn as the ordinary gene it is. On the circle its unbroken course is that gene's
// where that course needs no position below 0.
TEST_F(GeneShapesTest, AGeneThroughZeroThatEndsAtTheEdgeIsTheOrdinaryGeneItIs)
{
    struct TSame {
        std::pair<int, int> Through;
        std::pair<int, int> Ordinary;
        bool CircularToo;
    };
    const TSame cases[] = {{{4800, 0}, {4800, 5000}, false}, {{5000, 200}, {0, 200}, true},
                           {{0, 4800}, {5000, 4800}, false}, {{200, 5000}, {200, 0}, true},
                           {{5000, 0}, {5000, 5000}, false}};
    for (const TSame& same : cases)
        for (const bool linear : {false, true}) {
            if (!linear && !same.CircularToo)
                continue;
            for (int style = 0; style < Map::StyleCount; ++style) {
                const TGeneCase through{5000, same.Through.first, same.Through.second, style, 2, linear, true};
                const TGeneCase ordinary{5000, same.Ordinary.first, same.Ordinary.second, style, 2, linear};
                SCOPED_TRACE(Describe(through));
                EXPECT_TRUE(SameImage(DrawWithAndWithout(through).first, DrawWithAndWithout(ordinary).first,
                                      QStringLiteral("through-zero-at-the-edge")));
            }
        }
}

TEST_F(GeneShapesTest, AGeneOfNoLengthIsAStrokeAcrossTheBackbone)
{
    for (const bool linear : {false, true})
        for (int style = 0; style < Map::StyleCount; ++style) {
            const TGeneCase c{5000, 1200, 1200, style, 3, linear};
            SCOPED_TRACE(Describe(c));
            const auto [with, without] = DrawWithAndWithout(c);
            ASSERT_TRUE(StaysInItsRegion(c, with, without));
            int changed = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
            // A stroke of 2 * 9 pixels (or 2 * 8), up to two pixels wide.
            EXPECT_GT(changed, 10);
            EXPECT_LE(changed, 40);
        }
}

TEST_F(GeneShapesTest, ASpanWhoseEndsFallOnOnePixelIsNoWholeCircle)
{
    // One base pair of 32767 is a thirtieth of a pixel: both ends of every arc share a pixel.
    for (int style = 0; style < Map::StyleCount; ++style)
        for (const auto& [start, end] : {std::pair{16000, 16001}, std::pair{16001, 16000}, std::pair{0, 1}}) {
            const TGeneCase c{32767, start, end, style, 2, false};
            SCOPED_TRACE(Describe(c));
            const auto [with, without] = DrawWithAndWithout(c);
            EXPECT_TRUE(StaysInItsRegion(c, with, without));
        }
}

TEST_F(GeneShapesTest, AGeneOverTheWholePlasmidCoversTheWholeCircle)
{
    for (int style = 3; style < Map::StyleCount; ++style) {
        const TGeneCase c{1000, 0, 1000, style, 1, false};
        SCOPED_TRACE(Describe(c));
        const auto [with, without] = DrawWithAndWithout(c);
        ASSERT_TRUE(StaysInItsRegion(c, with, without));
        for (const int position : {100, 250, 500, 750, 900})
            EXPECT_EQ(PixelOf(with, CircPointFor(1000, position, 0)), Map::FillColour(style)) << position;
    }
}

TEST_F(GeneShapesTest, OnATinyPlasmidTheFillStillReachesTheWholeGene)
{
    // On a plasmid of 3 bp, 1 bp is a third of the circle: the whole base pair in the middle of
    // 0..1 is the start itself.
    for (const int style : {1, 4}) {
        const TGeneCase c{3, 0, 1, style, 1, false};
        SCOPED_TRACE(Describe(c));
        const auto [with, without] = DrawWithAndWithout(c);
        ASSERT_TRUE(StaysInItsRegion(c, with, without));
        EXPECT_EQ(PixelOf(with, CircPointFor(6, 1, 0)), clGray);
    }
}

// A point that must be filled in a shape wide enough to have an inside: at least 12 pixels between
// its ends at the backbone, and thick. Its middle, or for a linear arrow the head's inside near its
// tip; none for a circular arrow that is its head alone, whose middle may lie on the tail line.
std::optional<TPoint> FilledPointOf(const TShape& shape)
{
    const TGeneCase& c = shape.Case;
    const int d = Map::HalfWidthFor(c.Style, c.Thickness);
    const TPoint a = c.Linear ? LinPointFor(c.Length, c.Start, 0) : CircPointFor(c.Length, c.Start, 0);
    const TPoint b = c.Linear ? LinPointFor(c.Length, c.End, 0) : CircPointFor(c.Length, c.End, 0);
    const bool wholeCircle = !c.Linear && std::abs(c.End - c.Start) == c.Length;
    if (d == 0 || wholeCircle || std::hypot(a.x - b.x, a.y - b.y) < 12)
        return std::nullopt;
    const bool arrow = shape.Part == TPart::Head || (shape.Part == TPart::Whole && Map::IsArrowStyle(c.Style));
    if (arrow && c.Linear)
        return TPoint{b.x + (c.End > c.Start ? -2 : 2), 300};
    if (arrow && std::abs(c.End - c.Start) <= CircHeadLength(c.Length))
        return std::nullopt;
    return c.Linear ? LinPointFor(2 * c.Length, c.Start + c.End, 0) : CircPointFor(2 * c.Length, c.Start + c.End, 0);
}

// Random genes over every length, position, style, thickness, direction and map kind, many of them
// short or of no length, each also through 0: no marker may be left, nothing outside the gene may
// change, and a shape wide enough to have an inside must be filled at its middle.
TEST_F(GeneShapesTest, RandomGenesNeverLeakTheirFill)
{
    std::mt19937 random(20240611);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int filledChecks = 0;
    for (int round = 0; round < 2000; ++round) {
        TGeneCase c{};
        switch (uniform(0, 3)) {
        case 0:
            c.Length = uniform(1, 60);
            break;
        case 1:
            c.Length = uniform(61, 3000);
            break;
        default:
            c.Length = uniform(3001, 32767);
            break;
        }
        c.Start = uniform(0, c.Length);
        switch (uniform(0, 9)) {
        case 0:
            c.End = c.Start;
            break;
        case 1:
        case 2:
        case 3: {
            const int reach = std::max(1, c.Length / 25);
            c.End = std::clamp(c.Start + uniform(-reach, reach), 0, c.Length);
            break;
        }
        default:
            c.End = uniform(0, c.Length);
            break;
        }
        c.Style = uniform(0, Map::StyleCount - 1);
        c.Thickness = uniform(0, Map::ThicknessCount - 1);
        c.Linear = uniform(0, 1) == 1;
        // The same ends through 0 make another gene: a long one of a short one, and the other way.
        std::vector<TGeneCase> genes{c};
        if (c.Start != c.End) {
            genes.push_back(c);
            genes.back().ThroughOrigin = true;
        }
        for (const TGeneCase& gene : genes) {
            const auto [with, without] = DrawWithAndWithout(gene);
            ASSERT_TRUE(StaysInItsRegion(gene, with, without)) << "round " << round;
            for (const TShape& shape : ShapesOf(gene)) {
                const std::optional<TPoint> middle = FilledPointOf(shape);
                if (!middle)
                    continue;
                ++filledChecks;
                EXPECT_EQ(PixelOf(with, *middle), Map::FillColour(gene.Style))
                    << Describe(gene) << ": not filled at " << middle->x << "," << middle->y;
            }
        }
    }
    EXPECT_GT(filledChecks, 600);
}

// Genes only a few pixels long, where the ends of a shape and its seed, each cut to whole pixels,
// come closest to each other; each also as long a gene through 0, partly before it.
TEST_F(GeneShapesTest, GenesOfAFewPixelsNeverLeakTheirFill)
{
    std::mt19937 random(4711);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 2000; ++round) {
        TGeneCase c{};
        c.Length = uniform(100, 32767);
        c.Linear = uniform(0, 3) == 0;
        const double pixels = std::uniform_real_distribution<double>(0, 6)(random);
        const double pixelsPerBp = c.Linear ? 500.0 / c.Length : 2 * std::numbers::pi * 150 / c.Length;
        const int span = std::max(1, static_cast<int>(pixels / pixelsPerBp));
        const int lo = uniform(0, c.Length - span);
        const bool reverse = uniform(0, 1) == 1;
        c.Start = reverse ? lo + span : lo;
        c.End = reverse ? lo : lo + span;
        c.Style = uniform(0, Map::StyleCount - 1);
        c.Thickness = uniform(1, Map::ThicknessCount - 1);
        // As long a gene through 0, `before` of it before 0 and the rest after it.
        TGeneCase through = c;
        const int before = lo % (span + 1);
        through.ThroughOrigin = true;
        through.Start = reverse ? span - before : c.Length - before;
        through.End = reverse ? c.Length - before : span - before;
        for (const TGeneCase& gene : {c, through}) {
            const auto [with, without] = DrawWithAndWithout(gene);
            ASSERT_TRUE(StaysInItsRegion(gene, with, without)) << "round " << round;
        }
    }
}

} // namespace
