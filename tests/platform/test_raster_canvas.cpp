// The bitmap canvas: exact pixels of lines, polylines, arcs and fills, the once-only rule that
// lets pmNot figures be erased, and the outline joins that keep flood fills inside.

#include "Platform/RasterCanvas.h"
#include "Platform/RasterEllipse.h"
#include "TestOutput.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using Platform::clBlack;
using Platform::clGray;
using Platform::clRed;
using Platform::clWhite;
using Platform::TBrushStyle;
using Platform::TCanvas;
using Platform::TColor;
using Platform::TPenMode;
using Platform::TPoint;
using Platform::TRasterCanvas;

namespace {

using TPixelSet = std::set<std::pair<int, int>>;

// The values index the name table in BackgroundName, so a new background must be added in the same
// place in both.
enum class TBackground { White, Black, Mixed };

// White and black make the figures easy to read back by colour. The mixed picture gives each pixel
// its own value, so a test can tell real inversion from painting one fixed colour.
QImage MakeImage(int width, int height, TBackground background = TBackground::White)
{
    QImage image(width, height, QImage::Format_RGB32);
    switch (background) {
    case TBackground::White:
        image.fill(Platform::ToQRgb(clWhite));
        break;
    case TBackground::Black:
        image.fill(Platform::ToQRgb(clBlack));
        break;
    case TBackground::Mixed: {
        // The fixed seed gives the same picture on every call, so a failure on the mixed
        // background can be repeated. The alpha byte is forced to 0xFF below because the format
        // has no transparency, which leaves the lower 24 bits to vary.
        std::mt19937 random(12345);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, 0xFF000000 | (random() & 0x00FFFFFF));
        break;
    }
    }
    return image;
}

// Collects exact matches of one colour. A pixel drawn in the colour it already had counts too, so
// callers pick a drawing colour that differs from the background.
TPixelSet PixelsOf(const QImage& image, TColor colour)
{
    TPixelSet pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Platform::FromQRgb(image.pixel(x, y)) == colour)
                pixels.insert({x, y});
    return pixels;
}

// Compares by coordinates over the size of the first image, so both images must have the same
// size. Pixels that were touched but kept their value do not show up here.
TPixelSet ChangedPixels(const QImage& before, const QImage& after)
{
    TPixelSet pixels;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                pixels.insert({x, y});
    return pixels;
}

std::string Describe(const TPixelSet& pixels)
{
    std::string text;
    for (const auto& [x, y] : pixels)
        text += QStringLiteral("(%1,%2)").arg(x).arg(y).toStdString();
    return text;
}


// Neighbours may share a side or just a corner. A pixel is not its own neighbour, so a ring that
// repeats a pixel fails the check in the ellipse test.
bool AreNeighbours(std::pair<int, int> a, std::pair<int, int> b)
{
    return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

// Counts up to eight pixels around p, leaving out p itself. On a closed ring one pixel thick the
// answer is 2 everywhere: 1 would mean a loose end, 3 or more a thick spot or a branch.
int NeighbourCount(const TPixelSet& pixels, std::pair<int, int> p)
{
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && pixels.contains({p.first + dx, p.second + dy}))
                ++count;
    return count;
}

// Breadth-first search from the first pixel of the set. An empty set counts as connected, so a
// caller that needs something drawn has to check that separately.
bool IsEightConnected(const TPixelSet& pixels)
{
    if (pixels.empty())
        return true;
    TPixelSet reached{*pixels.begin()};
    std::deque<std::pair<int, int>> queue{*pixels.begin()};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        // The step (0, 0) needs no special case: the pixel is already in the reached set, so the
        // insertion reports false and it is not queued again.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixels.contains({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
                    queue.push_back({x + dx, y + dy});
    }
    // Reached pixels are taken from the given set alone, so equal sizes mean equal sets.
    return reached.size() == pixels.size();
}

// The exact point of the circle at the given angle (counter-clockwise on the screen from
// 3 o'clock), cut to whole pixels the way the map computes its ray points.
TPoint CirclePoint(TPoint centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // Screen y grows downwards, hence the minus before the sine. The cast drops the fraction
    // instead of rounding: around (240, 200) with radius 150 and 10 degrees the exact point
    // (387.72, 173.95) becomes (387, 173). A point cut this way can lie slightly off the drawn
    // ring, which the arc tests rely on.
    return {static_cast<int>(centre.x + radius * std::cos(radians)),
            static_cast<int>(centre.y - radius * std::sin(radians))};
}

// Turns centre and radius into the bounding box that Arc takes. The start and end points are
// passed on unchanged and need not lie on the circle.
void ArcOnCircle(TCanvas& canvas, TPoint centre, int radius, TPoint start, TPoint end)
{
    canvas.Arc(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, start.x,
               start.y, end.x, end.y);
}

// Angle of a pixel around a centre, counter-clockwise on the screen, in [0, 360).
double ScreenDegrees(TPoint centre, std::pair<int, int> p)
{
    // Undoes the downward y axis by negating the difference, then shifts the negative half of
    // atan2's range up by a full turn. A pixel straight below the centre gives -90 and so 270.
    const double degrees = std::atan2(-(p.second - centre.y), p.first - centre.x) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// ---- Every figure, drawn twice with pmNot, leaves the bitmap as it was ------------------------

struct TFigure {
    // Becomes part of the test's name, so it must be unique among the figures and hold only
    // letters, digits or underscores.
    std::string Name;
    // Kept apart from Draw because the test sets the pen itself, once for copying and once for
    // inverting, with the same width.
    int PenWidth;
    // Runs several times, twice in a row on one canvas, so it has to set its own starting position
    // and draw the same pixels on each call.
    std::function<void(TCanvas&)> Draw;
};

// A case is named by its figure and background, in the test's name and where it fails, rather than
// by the bytes of its parameters.
void PrintTo(const TFigure& figure, std::ostream* os) { *os << figure.Name; }

const char* BackgroundName(TBackground background)
{
    static const char* const names[] = {"OnWhite", "OnBlack", "OnMixed"};
    return names[static_cast<int>(background)];
}

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as TBackground.
void PrintTo(TBackground background, std::ostream* os) { *os << BackgroundName(background); }

// Large enough for a circle of radius 150 around FigureCentre, which spans 90 to 390 across and 50
// to 350 down. Figures meant to be clipped go past these bounds on purpose.
constexpr int FigureWidth = 480;
constexpr int FigureHeight = 400;
constexpr TPoint FigureCentre{240, 200};

// Builds the parameter list for FigureTest. The drawing functions run long after this function has
// returned, so each of them must capture its data by value; a captured reference would dangle.
std::vector<TFigure> Figures()
{
    std::vector<TFigure> figures;
    // Offsets from (100, 100), covering the straight, diagonal, shallow and steep directions. The
    // last two are the shortest cases, where the line has one or two pixels and a slip at either
    // end matters most.
    const std::array<std::pair<const char*, TPoint>, 16> directions{{
        {"East", {40, 0}}, {"SouthEast", {40, 40}}, {"South", {0, 40}}, {"SouthWest", {-40, 40}},
        {"West", {-40, 0}}, {"NorthWest", {-40, -40}}, {"North", {0, -40}}, {"NorthEast", {40, -40}},
        {"ShallowEast", {41, 7}}, {"ShallowWest", {-37, -12}}, {"SteepSouth", {9, 43}},
        {"SteepNorth", {-5, -38}}, {"ShallowNorthEast", {39, -16}}, {"SteepSouthWest", {-14, 33}},
        {"OneStep", {1, 1}}, {"KnightMove", {2, 1}},
    }};
    // Both widths get the full set of directions, with names such as LineEastWidth1. Width 2
    // matters here because the blocks of adjacent path pixels overlap, and each shared pixel must
    // still be inverted once.
    for (const int width : {1, 2})
        for (const auto& [name, d] : directions)
            figures.push_back({std::string("Line") + name + "Width" + std::to_string(width), width,
                               [d](TCanvas& c) {
                                   c.MoveTo(100, 100);
                                   c.LineTo(100 + d.x, 100 + d.y);
                               }});
    // Enters through the left edge and leaves through the bottom one, so both ends of the line are
    // outside the bitmap and only its middle can be drawn.
    figures.push_back({"LineAcrossTheEdges", 2, [](TCanvas& c) {
                           c.MoveTo(-30, 350);
                           c.LineTo(500, 420);
                       }});

    const auto polyline = [&](std::string name, int width, std::vector<TPoint> points) {
        figures.push_back({std::move(name), width, [points](TCanvas& c) { c.Polyline(points); }});
    };
    polyline("PolylineOpen", 1, {{20, 20}, {60, 25}, {40, 70}, {90, 60}});
    polyline("PolylineClosedSquare", 1, {{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}});
    polyline("PolylineClosedTriangle", 1, {{20, 20}, {70, 35}, {30, 80}, {20, 20}});
    // The two diagonals cross at (50, 50), so that pixel lies on two segments and would be lost if
    // each segment inverted its own pixels.
    polyline("PolylineBowTie", 1, {{20, 20}, {80, 80}, {80, 20}, {20, 80}, {20, 20}});
    polyline("PolylineStar", 1,
             {{50, 10}, {75, 90}, {10, 40}, {90, 40}, {25, 90}, {50, 10}});
    // Three passes over one segment. Its inner pixels lie on an odd number of passes, so inverting
    // per segment would look right there, but (20, 20) starts both the first and the third pass
    // and would come out unchanged.
    polyline("PolylineBackAndForth", 1, {{20, 20}, {70, 45}, {20, 20}, {70, 45}});
    // The repeated point makes a segment of no length, which must neither add a pixel nor invert
    // the shared vertex a second time.
    polyline("PolylineRepeatedPoint", 1, {{20, 20}, {50, 20}, {50, 20}, {50, 60}});
    polyline("PolylineBowTieWidth2", 2, {{20, 20}, {80, 80}, {80, 20}, {20, 80}, {20, 20}});
    polyline("PolylineClosedSquareWidth2", 2, {{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}});

    // The distance of the ray points is separate from the radius of the ring, so a case can place
    // them on the curve, just beside it or far away. Angles run counter-clockwise, and a start
    // larger than the end takes the arc through 3 o'clock.
    const auto circleArc = [&](std::string name, int width, int radius, double from, double to,
                               double rayRadius) {
        figures.push_back({std::move(name), width, [=](TCanvas& c) {
                               ArcOnCircle(c, FigureCentre, radius,
                                           CirclePoint(FigureCentre, rayRadius, from),
                                           CirclePoint(FigureCentre, rayRadius, to));
                           }});
    };
    circleArc("ArcUpperRight", 1, 150, 10, 80, 150);
    circleArc("ArcUpperLeft", 1, 150, 100, 170, 150);
    circleArc("ArcLowerLeft", 1, 150, 190, 260, 150);
    circleArc("ArcLowerRight", 1, 150, 280, 350, 150);
    circleArc("ArcAcrossTheTop", 1, 150, 60, 120, 150);
    circleArc("ArcThroughThreeOClock", 1, 150, 300, 60, 150);
    circleArc("ArcAlmostFull", 1, 150, 5, 355, 150);
    // The cut ray points are (346, 93) and (345, 93), direct neighbours, so this arc is about as
    // short as one with two distinct ends can be.
    circleArc("ArcTiny", 1, 150, 45, 45.4, 150);
    // A ray point about a pixel and a half off the ring makes the arc reach out to it. Those extra
    // pixels fall under the once-only rule as well.
    circleArc("ArcRayPointsOutside", 1, 150, 20, 200, 151.5);
    circleArc("ArcRayPointsInside", 1, 150, 200, 20, 148.5);
    // These ray points are 400 pixels from the centre, outside the bitmap, and serve as directions
    // alone.
    circleArc("ArcFarRayPoints", 1, 150, 33, 247, 400);
    circleArc("ArcUpperRightWidth2", 2, 150, 10, 80, 150);
    circleArc("ArcAcrossTheTopWidth2", 2, 150, 60, 120, 150);
    circleArc("ArcSmall", 1, 5, 30, 250, 5);
    // The ring spans y from -15 to 415 in a bitmap 400 high, and the arc passes through both the
    // bottom and the top, so it is clipped at two edges.
    circleArc("ArcLeavingTheBitmap", 2, 215, 250, 110, 215);
    // Start and end in the same point mean the whole ellipse, not an empty arc.
    figures.push_back({"CircleCoincidingRayPoints", 1, [](TCanvas& c) {
                           c.Arc(90, 50, 390, 350, 390, 200, 390, 200);
                       }});
    figures.push_back({"CircleWidth2", 2, [](TCanvas& c) {
                           c.Arc(90, 50, 390, 350, 0, 0, 0, 0);
                       }});
    figures.push_back({"EllipseArc", 1, [](TCanvas& c) {
                           c.Arc(40, 100, 440, 300, 440, 100, 40, 300);
                       }});
    figures.push_back({"EllipseFull", 2, [](TCanvas& c) {
                           c.Arc(140, 20, 340, 380, 240, 20, 240, 20);
                       }});
    return figures;
}

// Each case pairs a figure with a background. GetParam returns both as one tuple.
class FigureTest : public ::testing::TestWithParam<std::tuple<TFigure, TBackground>> {};

// The first drawing finds out which pixels belong to the figure, the second checks that inversion
// changes just those, and the third must undo it. The reference comes from the canvas itself, so
// this test says nothing about the figure's shape; the tests further down do that.
TEST_P(FigureTest, TouchesEveryPixelOnceSoPmNotTwiceRestoresTheBitmap)
{
    const auto& [figure, background] = GetParam();

    // The pixels the figure touches: drawn in black on white, each one turns black.
    QImage copied = MakeImage(FigureWidth, FigureHeight);
    {
        TRasterCanvas canvas(copied);
        canvas.Pen = {clBlack, figure.PenWidth, TPenMode::pmCopy};
        figure.Draw(canvas);
    }
    const TPixelSet touched = PixelsOf(copied, clBlack);
    // With nothing drawn, the remaining comparisons would hold trivially.
    ASSERT_FALSE(touched.empty());

    // The copy shares its data with the original until one of them is written to, so the original
    // stays available for comparison while the canvas draws on the other.
    const QImage original = MakeImage(FigureWidth, FigureHeight, background);
    QImage image = original;
    TRasterCanvas canvas(image);
    // Red on purpose: inversion must depend on the old pixel alone, and a canvas that mixed in the
    // pen colour would fail the comparison below.
    canvas.Pen = {clRed, figure.PenWidth, TPenMode::pmNot};

    figure.Draw(canvas);
    // A pixel touched twice would be inverted back and missing here.
    EXPECT_EQ(ChangedPixels(original, image), touched);
    // Checks the value as well as the position. The mask flips the 24 colour bits and leaves alpha
    // alone, so white gives black and 0xFF123456 gives 0xFFEDCBA9.
    for (const auto& [x, y] : touched)
        ASSERT_EQ(image.pixel(x, y), original.pixel(x, y) ^ 0x00FFFFFF) << x << "," << y;

    // Flipping the same bits again gives back the old value, provided that this drawing touches
    // exactly the same pixels as the previous one.
    figure.Draw(canvas);
    EXPECT_TRUE(SameImage(image, original));
}

// Joins the two names into one such as LineEastWidth1OnWhite, so that a single case can be picked
// with a test filter.
std::string FigureTestName(const ::testing::TestParamInfo<FigureTest::ParamType>& param)
{
    return std::get<0>(param.param).Name + BackgroundName(std::get<1>(param.param));
}

// Combine crosses each figure with each background, so a figure added to Figures is tested on all
// three without further changes.
INSTANTIATE_TEST_SUITE_P(
    AllFigures, FigureTest,
    ::testing::Combine(::testing::ValuesIn(Figures()),
                       ::testing::Values(TBackground::White, TBackground::Black, TBackground::Mixed)),
    FigureTestName);

// ---- Lines ------------------------------------------------------------------------------------

TPixelSet LinePixels(TPoint from, TPoint to, int penWidth = 1)
{
    // Points must stay inside 64 by 64, with room for the extra column and row at width 2;
    // otherwise clipping would lower the pixel counts the callers expect.
    QImage image = MakeImage(64, 64);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, penWidth, TPenMode::pmCopy};
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
    return PixelsOf(image, clBlack);
}

// A line has as many pixels as its longer side, max(|dx|, |dy|): the start is set and the end is
// not. Ties go by coordinate and not by direction of drawing, which is why a line and its reverse
// pass through the same inner pixels.
TEST(RasterLine, SetsTheExpectedPixelsWithoutTheLastOne)
{
    struct TCase {
        TPoint From;
        TPoint To;
        TPixelSet Expected;
    };
    const std::vector<TCase> cases{
        {{10, 10}, {13, 10}, {{10, 10}, {11, 10}, {12, 10}}},
        {{13, 10}, {10, 10}, {{13, 10}, {12, 10}, {11, 10}}},
        {{10, 10}, {10, 7}, {{10, 10}, {10, 9}, {10, 8}}},
        {{10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}}},
        {{13, 10}, {10, 13}, {{13, 10}, {12, 11}, {11, 12}}},
        // Steep: x runs 0, 0.25, 0.5, 0.75; the tie at 0.5 goes to the smaller x.
        {{10, 10}, {11, 14}, {{10, 10}, {10, 11}, {10, 12}, {11, 13}}},
        {{11, 14}, {10, 10}, {{11, 14}, {11, 13}, {10, 12}, {10, 11}}},
        // Shallow upward: y runs 0, -0.5, -1, -1.5; ties go to the smaller y.
        {{10, 10}, {14, 8}, {{10, 10}, {11, 9}, {12, 9}, {13, 8}}},
        {{10, 10}, {11, 10}, {{10, 10}}},
        {{10, 10}, {10, 10}, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LinePixels(c.From, c.To), c.Expected)
            << "(" << c.From.x << "," << c.From.y << ")->(" << c.To.x << "," << c.To.y << ") gave "
            << Describe(LinePixels(c.From, c.To));
}

// The 300 random lines check the rules that the fixed cases show one by one: start set, end left
// out, one pixel per step along the longer side, and the same path in both directions.
TEST(RasterLine, AnyLineAndItsReverseShareTheirPixelsAndStepOnePixelAtATime)
{
    std::mt19937 random(7);
    // Keeps the points inside the image of LinePixels, so no pixel is clipped and the exact count
    // can be required.
    std::uniform_int_distribution<int> coordinate(2, 61);
    for (int i = 0; i < 300; ++i) {
        const TPoint a{coordinate(random), coordinate(random)};
        const TPoint b{coordinate(random), coordinate(random)};
        SCOPED_TRACE(::testing::Message() << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")");
        TPixelSet forward = LinePixels(a, b);
        TPixelSet backward = LinePixels(b, a);
        if (a == b) {
            EXPECT_TRUE(forward.empty());
            continue;
        }
        EXPECT_TRUE(forward.contains({a.x, a.y}));
        EXPECT_FALSE(forward.contains({b.x, b.y}));
        EXPECT_EQ(forward.size(), static_cast<std::size_t>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))));
        // Each direction leaves out its own last point. Adding it to both sets makes them
        // comparable, and the full path can then be checked for gaps.
        forward.insert({b.x, b.y});
        backward.insert({a.x, a.y});
        EXPECT_EQ(forward, backward);
        EXPECT_TRUE(IsEightConnected(forward));
    }
}

// LineTo moves the pen position to its end although it does not set that pixel. The second LineTo
// therefore starts at (5, 2) and sets it. Had Polyline moved the position, the line would start at
// (13, 10) instead.
TEST(RasterLine, ContinuesFromThePenPositionThatPolylineLeavesAlone)
{
    QImage image = MakeImage(20, 20);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
    canvas.MoveTo(2, 2);
    canvas.LineTo(5, 2);
    const std::vector<TPoint> points{{10, 10}, {13, 10}};
    canvas.Polyline(points);
    canvas.LineTo(5, 5);
    EXPECT_EQ(PixelsOf(image, clBlack),
              (TPixelSet{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {10, 10}, {11, 10}, {12, 10}}));
}

TEST(RasterLine, WidthTwoPaintsTheBlockRightAndBelowEachPathPixelOnce)
{
    // The path is (2, 2) to (4, 2), three pixels without the end. Each paints a block reaching one
    // pixel right and down, so column 5 and row 3 are covered as well, eight pixels in all.
    EXPECT_EQ(LinePixels({2, 2}, {5, 2}, 2),
              (TPixelSet{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));

    // On the diagonal the blocks overlap; pmNot shows every pixel is inverted only once.
    QImage image = MakeImage(10, 10);
    // The path pixels (2, 2), (3, 3) and (4, 4) give three blocks of four. Adjacent blocks share
    // (3, 3) and (4, 4), so 12 minus 2 leaves the 10 expected pixels; inverting per block would
    // lose the two shared ones.
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 2, TPenMode::pmNot};
    canvas.MoveTo(2, 2);
    canvas.LineTo(5, 5);
    EXPECT_EQ(PixelsOf(image, clBlack),
              (TPixelSet{{2, 2}, {3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 4}, {5, 4}, {4, 5}, {5, 5}}));
}

TEST(RasterLine, PmWhiteTurnsTouchedPixelsWhiteWhateverThePenColour)
{
    QImage image = MakeImage(10, 10, TBackground::Black);
    TRasterCanvas canvas(image);
    canvas.Pen = {clRed, 1, TPenMode::pmWhite};
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    EXPECT_EQ(PixelsOf(image, clWhite), (TPixelSet{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    // The other 95 of the 100 pixels must keep the black background, which also shows that none
    // took the red of the pen.
    EXPECT_EQ(PixelsOf(image, clBlack).size(), 95u);
}

// Clipping drops the outside pixels and leaves the others where an unclipped drawing puts them.
TEST(RasterCanvas, ClippingKeepsTheInsidePixelsOfAFigure)
{
    // Each function takes a shift so that the same figure can be drawn partly outside a small
    // image and wholly inside a large one.
    const std::vector<std::function<void(TCanvas&, int)>> figures{
        [](TCanvas& c, int shift) {
            c.MoveTo(-25 + shift, 5 + shift);
            c.LineTo(33 + shift, 14 + shift);
        },
        [](TCanvas& c, int shift) {
            c.MoveTo(12 + shift, -30 + shift);
            c.LineTo(3 + shift, 45 + shift);
        },
        [](TCanvas& c, int shift) {
            c.Arc(5 + shift, 5 + shift, 45 + shift, 45 + shift, 20 + shift, 0 + shift, 0 + shift, 35 + shift);
        },
    };
    // Big enough to bring each figure's negative coordinates inside the large image: the lowest,
    // -30, becomes 10. The small image then corresponds to the 20 by 20 piece of the large one
    // that begins at (40, 40).
    constexpr int shift = 40;
    for (const int width : {1, 2}) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "figure " << i << " width " << width);
            QImage small = MakeImage(20, 20);
            TRasterCanvas smallCanvas(small);
            smallCanvas.Pen = {clBlack, width, TPenMode::pmCopy};
            figures[i](smallCanvas, 0);

            QImage large = MakeImage(100, 100);
            TRasterCanvas largeCanvas(large);
            largeCanvas.Pen = {clBlack, width, TPenMode::pmCopy};
            figures[i](largeCanvas, shift);

            // Two blank images would also be equal, so the figure has to leave something visible
            // in the small one.
            EXPECT_FALSE(PixelsOf(small, clBlack).empty());
            EXPECT_TRUE(SameImage(small, large.copy(shift, shift, 20, 20)));
        }
    }
}

// ---- Polylines --------------------------------------------------------------------------------

TPixelSet PolylinePixels(const std::vector<TPoint>& points, TPenMode mode)
{
    QImage image = MakeImage(20, 20);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 1, mode};
    canvas.Polyline(points);
    return PixelsOf(image, clBlack);
}

TEST(RasterPolyline, InnerVerticesBelongToTheSegmentStartingThereAndTheLastPointIsLeftOut)
{
    // The inner vertex (5, 2) ends one segment and starts the next. It shows up black because just
    // the second one sets it; inverted twice it would be white.
    EXPECT_EQ(PolylinePixels({{2, 2}, {5, 2}, {5, 5}}, TPenMode::pmNot),
              (TPixelSet{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}}));
}

TEST(RasterPolyline, AClosedOutlineSetsEveryVertexOnce)
{
    // Under pmNot a vertex set by both of its segments would come out white again.
    TPixelSet perimeter;
    // Walks all four sides at once. The corners are inserted more than once, but the set keeps one
    // copy of each, which gives 16 pixels.
    for (int i = 2; i <= 6; ++i)
        for (const auto& p : {std::pair{i, 2}, std::pair{i, 6}, std::pair{2, i}, std::pair{6, i}})
            perimeter.insert(p);
    EXPECT_EQ(PolylinePixels({{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}}, TPenMode::pmNot), perimeter);
}

TEST(RasterPolyline, ACrossingPixelIsTouchedOnce)
{
    // Both diagonals of the square pass through (6, 6).
    const std::vector<TPoint> cross{{2, 2}, {10, 10}, {10, 2}, {2, 10}};
    // Copying hides a double touch, since black over black stays black, so the pmCopy drawing
    // below serves as the reference for the inverted one.
    const TPixelSet inverted = PolylinePixels(cross, TPenMode::pmNot);
    EXPECT_TRUE(inverted.contains({6, 6}));
    EXPECT_EQ(inverted, PolylinePixels(cross, TPenMode::pmCopy));
}

TEST(RasterPolyline, FewerThanTwoPointsDrawNothing)
{
    EXPECT_TRUE(PolylinePixels({}, TPenMode::pmCopy).empty());
    EXPECT_TRUE(PolylinePixels({{4, 4}}, TPenMode::pmCopy).empty());
}

// ---- Ellipse rings and arcs -------------------------------------------------------------------

constexpr TPoint MapCentre{278, 222};
// Together with MapCentre this gives the box 128, 72, 428, 372 that the arc tests write out as
// numbers; a change here has to be made there too.
constexpr int MapRadius = 150;

// The image has room for the largest ellipse of the tests, radii 200 by 100 and 130 by 215, so the
// results are not clipped.
TPixelSet ArcPixels(int x1, int y1, int x2, int y2, TPoint start, TPoint end)
{
    QImage image = MakeImage(560, 460);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
    canvas.Arc(x1, y1, x2, y2, start.x, start.y, end.x, end.y);
    return PixelsOf(image, clBlack);
}

// Coinciding ray points give the complete ring, the reference against which partial arcs are
// compared.
TPixelSet MapCircle()
{
    return ArcPixels(128, 72, 428, 372, {428, 222}, {428, 222});
}

// Two neighbours for each pixel together with a single connected piece mean one closed loop
// without gaps, branches or thick corners. The distance check keeps that loop within half a pixel
// of the true circle.
TEST(RasterArc, ACircleIsAThinClosedRingAtItsRadius)
{
    const TPixelSet circle = MapCircle();
    for (const auto& extreme : {std::pair{278, 72}, std::pair{278, 372}, std::pair{128, 222}, std::pair{428, 222}})
        EXPECT_TRUE(circle.contains(extreme)) << extreme.first << "," << extreme.second;
    // Start values beyond the image on the wrong side, so the first pixel replaces all four.
    int left = 1000, right = -1000, top = 1000, bottom = -1000;
    for (const auto& [x, y] : circle) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        EXPECT_NEAR(std::hypot(x - MapCentre.x, y - MapCentre.y), MapRadius, 0.5) << x << "," << y;
        EXPECT_EQ(NeighbourCount(circle, {x, y}), 2) << x << "," << y;
    }
    EXPECT_EQ(left, 128);
    EXPECT_EQ(right, 428);
    EXPECT_EQ(top, 72);
    EXPECT_EQ(bottom, 372);
    EXPECT_TRUE(IsEightConnected(circle));
}

// Checks the ring as an ordered list, with points relative to the centre. Radii from 1 to 220
// cover every circle in that range; the others add flat and narrow ellipses, where keeping the
// ring thin at the sharp ends is hardest.
TEST(RasterEllipse, RingsAreThinClosedAndInAngularOrder)
{
    std::vector<std::pair<int, int>> radii;
    for (int r = 1; r <= 220; ++r)
        radii.push_back({r, r});
    for (const auto& ellipse : {std::pair{200, 100}, std::pair{100, 200}, std::pair{3, 40}, std::pair{40, 3},
                                std::pair{215, 130}, std::pair{1, 7}, std::pair{9, 2}})
        radii.push_back(ellipse);

    for (const auto& [rx, ry] : radii) {
        SCOPED_TRACE(::testing::Message() << "radii " << rx << ", " << ry);
        const std::vector<TPoint> ring = Platform::EllipseRing(rx, ry);
        ASSERT_GE(ring.size(), 4u);
        // The ring has a fixed starting point at 3 o'clock, where the screen angle is 0, so the
        // order of the rest can be checked as rising angles.
        EXPECT_EQ(ring.front(), (TPoint{rx, 0}));
        TPixelSet pixels;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TPoint p = ring[i];
            // The remainder wraps the last point round to the first, so the closing step must be a
            // neighbour step too.
            const TPoint next = ring[(i + 1) % ring.size()];
            pixels.insert({p.x, p.y});
            EXPECT_TRUE(AreNeighbours({p.x, p.y}, {next.x, next.y})) << i;
            // The last step goes back to angle 0, so the angle rises on all steps but that one.
            if (i + 1 < ring.size()) {
                EXPECT_TRUE(Platform::ScreenAngleLess(p, next)) << i;
            }
            // The ellipse equation at the pixel, scaled to a distance from the curve in pixels.
            const double level = std::hypot(static_cast<double>(p.x) / rx, static_cast<double>(p.y) / ry);
            // The level is 1 on the curve. For radii 200 and 100, a pixel at (0, 101) gives 1.01,
            // scaled by the smaller radius to 101 against 100, which is outside the tolerance.
            EXPECT_NEAR(level * std::min(rx, ry), std::min(rx, ry), 0.75) << p.x << "," << p.y;
        }
        // The set drops duplicates, so equal sizes prove that no pixel occurs twice in the list. A
        // repeated pixel would be inverted twice under pmNot.
        ASSERT_EQ(pixels.size(), ring.size());
        for (const auto& p : pixels)
            EXPECT_EQ(NeighbourCount(pixels, p), 2) << p.first << "," << p.second;
    }
}

TEST(RasterArc, RunsCounterClockwiseOnTheScreen)
{
    const TPixelSet circle = MapCircle();
    const TPoint threeOClock{428, 222};
    const TPoint twelveOClock{278, 72};
    // From 3 o'clock to 12 o'clock counter-clockwise is the upper right quarter. Swapping the ray
    // points gives the other three quarters, so drawing in the wrong direction would exchange the
    // two sets.
    const TPixelSet upperRight = ArcPixels(128, 72, 428, 372, threeOClock, twelveOClock);
    const TPixelSet rest = ArcPixels(128, 72, 428, 372, twelveOClock, threeOClock);

    for (const auto& [x, y] : upperRight) {
        EXPECT_GE(x, MapCentre.x);
        EXPECT_LE(y, MapCentre.y);
    }
    TPixelSet both;
    TPixelSet either = upperRight;
    for (const auto& p : rest) {
        either.insert(p);
        if (upperRight.contains(p))
            both.insert(p);
    }
    EXPECT_EQ(either, circle);
    // The pixels on the rays belong to both arcs.
    EXPECT_EQ(both, (TPixelSet{{428, 222}, {278, 72}}));
    // Three quarters against one: the factor 2 leaves room for the shared end pixels and still
    // fails if the directions are swapped.
    EXPECT_GT(rest.size(), 2 * upperRight.size());
}

// Builds the expected arc independently, by filtering the complete ring by angle, and compares it
// with what Arc draws.
TEST(RasterArc, CoversExactlyTheRingPixelsBetweenItsRays)
{
    struct TCase {
        int Rx;
        int Ry;
        double From;
        double To;
    };
    // A start larger than the end, as in 300 to 60, runs through 3 o'clock. The cases also include
    // arcs just short of a full turn and one of 0.6 degrees, which is under two pixels long at
    // radius 150.
    const std::vector<TCase> cases{
        {150, 150, 10, 80}, {150, 150, 100, 170}, {150, 150, 190, 260}, {150, 150, 280, 350},
        {150, 150, 60, 120}, {150, 150, 300, 60}, {150, 150, 170, 190}, {150, 150, 5, 355},
        {150, 150, 200, 100}, {150, 150, 44.7, 45.3}, {200, 100, 20, 160}, {200, 100, 250, 30},
        {130, 215, 95, 85},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radii " << c.Rx << "," << c.Ry << " from " << c.From << " to " << c.To);
        const int x1 = MapCentre.x - c.Rx, y1 = MapCentre.y - c.Ry;
        const int x2 = MapCentre.x + c.Rx, y2 = MapCentre.y + c.Ry;
        // Ray points far from the ring only give directions; these miss every pixel centre.
        const TPoint start = CirclePoint(MapCentre, 997.3, c.From);
        const TPoint end = CirclePoint(MapCentre, 997.3, c.To);
        // Measured again from the whole-pixel ray point, because cutting the coordinates turns the
        // ray slightly away from the angle in the table.
        const double from = ScreenDegrees(MapCentre, {start.x, start.y});
        // Adding a full turn before the remainder keeps the value from going negative: from 300 to
        // 60 gives 120. The same formula places a pixel at 10 degrees at 70, inside the arc, and
        // one at 200 at 260, outside it.
        const double span = std::fmod(ScreenDegrees(MapCentre, {end.x, end.y}) - from + 360.0, 360.0);

        TPixelSet expected;
        for (const auto& p : ArcPixels(x1, y1, x2, y2, {0, 0}, {0, 0}))
            if (std::fmod(ScreenDegrees(MapCentre, p) - from + 360.0, 360.0) <= span)
                expected.insert(p);
        EXPECT_EQ(ArcPixels(x1, y1, x2, y2, start, end), expected);
    }
}

// Swapping opposite corners names the same box. The order of the ray points stays the same
// throughout, since that one does change the arc.
TEST(RasterArc, BoxCornersMayComeInAnyOrder)
{
    const TPixelSet arc = ArcPixels(128, 72, 428, 372, {428, 222}, {278, 72});
    EXPECT_EQ(ArcPixels(428, 372, 128, 72, {428, 222}, {278, 72}), arc);
    EXPECT_EQ(ArcPixels(128, 372, 428, 72, {428, 222}, {278, 72}), arc);
}

// The arc has to include its ray points when they lie within about two pixels of the ring, inside
// or outside, and without a gap. Lines drawn to the same points then join the arc.
TEST(RasterArc, IsCarriedOnToRayPointsNearTheRing)
{
    for (const double offset : {-1.5, -1.0, 0.7, 1.5, 2.0}) {
        // The second pair passes through 3 o'clock, and the third is about two pixels long, so the
        // joins at both ends nearly meet.
        for (const auto& [from, to] : {std::pair{37.0, 141.0}, std::pair{300.0, 10.0}, std::pair{88.0, 88.8}}) {
            SCOPED_TRACE(::testing::Message() << "offset " << offset << " from " << from << " to " << to);
            const TPoint start = CirclePoint(MapCentre, MapRadius + offset, from);
            const TPoint end = CirclePoint(MapCentre, MapRadius + offset, to);
            const TPixelSet arc = ArcPixels(128, 72, 428, 372, start, end);
            EXPECT_TRUE(arc.contains({start.x, start.y}));
            EXPECT_TRUE(arc.contains({end.x, end.y}));
            EXPECT_TRUE(IsEightConnected(arc));
        }
    }
    // Farther away they only give the direction.
    const TPoint far = CirclePoint(MapCentre, MapRadius + 5, 60);
    // Five pixels off the ring is too far to be joined, so the arc must not contain the point and
    // takes just its direction.
    EXPECT_FALSE(ArcPixels(128, 72, 428, 372, far, CirclePoint(MapCentre, MapRadius, 120)).contains({far.x, far.y}));
}

// The map outlines each gene as a ring segment: two arcs and the straight lines between their
// ray points. A flood fill inside must stay inside for any angles.
TEST(RasterArc, RingSegmentOutlinesHoldAFloodFill)
{
    // The largest radius, 215, keeps the outline between 85 and 515, so the corner of the 600 by
    // 600 image is always outside the figure.
    constexpr TPoint centre{300, 300};
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    // At least 8 degrees leave a gap of some 12 pixels between the straight lines even at the
    // smallest inner radius, 90, so the seed in the middle falls on free ground. The upper limit
    // leaves the same gap on the other side.
    std::uniform_real_distribution<double> spanOf(8.0, 352.0);
    std::uniform_int_distribution<int> radiusOf(130, 215);
    std::uniform_int_distribution<int> depthOf(10, 40);
    std::uniform_int_distribution<int> widthOf(1, 2);
    for (int i = 0; i < 400; ++i) {
        const double from = angle(random);
        // The first round is a full turn: both arcs become whole circles, and the two straight
        // lines fall on each other as a single cut through the ring.
        const double span = i == 0 ? 360.0 : spanOf(random);
        const double to = from + span;
        const int outer = radiusOf(random);
        const int inner = outer - depthOf(random);
        const int penWidth = widthOf(random);
        SCOPED_TRACE(::testing::Message() << "from " << from << " span " << span << " radii " << inner << ".."
                                          << outer << " width " << penWidth);

        QImage image = MakeImage(600, 600);
        TRasterCanvas canvas(image);
        canvas.Pen = {clBlack, penWidth, TPenMode::pmCopy};
        // The same four whole-pixel points serve as ray points of the arcs and as ends of the
        // lines. Computing them separately for each use could move a corner by a pixel and open
        // the outline.
        const TPoint outerFrom = CirclePoint(centre, outer, from);
        const TPoint outerTo = CirclePoint(centre, outer, to);
        const TPoint innerFrom = CirclePoint(centre, inner, from);
        const TPoint innerTo = CirclePoint(centre, inner, to);
        ArcOnCircle(canvas, centre, outer, outerFrom, outerTo);
        ArcOnCircle(canvas, centre, inner, innerFrom, innerTo);
        // Drawn from the inner to the outer point, so the outer pixel is left out by LineTo. The
        // outer arc, which is carried on to its ray points, has to supply it.
        canvas.MoveTo(innerFrom.x, innerFrom.y);
        canvas.LineTo(outerFrom.x, outerFrom.y);
        canvas.MoveTo(innerTo.x, innerTo.y);
        canvas.LineTo(outerTo.x, outerTo.y);

        // Halfway between the two arcs and halfway along the angle, as far from the outline as
        // possible.
        const TPoint seed = CirclePoint(centre, (inner + outer) / 2.0, from + span / 2);
        // A seed on the outline would paint nothing, and the round would then prove nothing about
        // leaks.
        ASSERT_EQ(canvas.Pixel(seed.x, seed.y), clWhite);
        canvas.Brush = {clRed, TBrushStyle::bsSolid};
        canvas.FloodFill(seed.x, seed.y, clBlack);
        EXPECT_EQ(canvas.Pixel(seed.x, seed.y), clRed);
        // Both places are needed: in a full turn the middle and the outside are separate regions,
        // so a leak through one circle would not reach the other.
        ASSERT_EQ(canvas.Pixel(centre.x, centre.y), clWhite);
        ASSERT_EQ(canvas.Pixel(0, 0), clWhite);
    }
}

// ---- Fills ------------------------------------------------------------------------------------

TEST(RasterFillRect, FillsUpToButNotIncludingRightAndBottom)
{
    QImage image = MakeImage(10, 10);
    TRasterCanvas canvas(image);
    canvas.Pen.Mode = TPenMode::pmNot; // the pen has no say in fills
    canvas.Brush = {clRed, TBrushStyle::bsSolid};
    // Covers columns 2 to 4 and rows 3 to 6. Filled twice, so that a fill which wrongly followed
    // the inverting pen would not end up red.
    canvas.FillRect(2, 3, 5, 7);
    canvas.FillRect(2, 3, 5, 7);
    canvas.FillRect(-4, -6, 1, 100); // clipped to column 0
    TPixelSet expected;
    for (int y = 3; y < 7; ++y)
        for (int x = 2; x < 5; ++x)
            expected.insert({x, y});
    for (int y = 0; y < 10; ++y)
        expected.insert({0, y});
    EXPECT_EQ(PixelsOf(image, clRed), expected);
}

TEST(RasterFillRect, AClearBrushFillsNothing)
{
    QImage image = MakeImage(10, 10);
    const QImage original = image;
    TRasterCanvas canvas(image);
    // A clear brush has to stop both kinds of fill, even though its colour is set and differs from
    // the image.
    canvas.Brush = {clRed, TBrushStyle::bsClear};
    canvas.FillRect(0, 0, 10, 10);
    canvas.FloodFill(5, 5, clBlack);
    EXPECT_TRUE(SameImage(image, original));
}

class FloodFillTest : public ::testing::Test {
protected:
    // Declared before Canvas because members are initialised in order of declaration and Canvas is
    // built on this image.
    QImage Image = MakeImage(40, 30);
    TRasterCanvas Canvas{Image};

    void SetUp() override
    {
        Canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
        Canvas.Brush = {clRed, TBrushStyle::bsSolid};
    }

    // A black rectangle outline with corners (5, 5) and (20, 15).
    void DrawBox()
    {
        // The first point is repeated at the end to close the outline. The last point itself is
        // not set by the final segment; the first segment has already covered it.
        const std::vector<TPoint> box{{5, 5}, {20, 5}, {20, 15}, {5, 15}, {5, 5}};
        Canvas.Polyline(box);
    }
};

TEST_F(FloodFillTest, PaintsUpToTheBorderColour)
{
    DrawBox();
    Image.setPixel(10, 10, Platform::ToQRgb(clGray)); // another colour inside is painted over
    Canvas.FloodFill(12, 8, clBlack);

    QImage expected = MakeImage(40, 30);
    // The expected picture is computed from the box coordinates and not from what the canvas drew,
    // so a damaged border or a leak shows up as well.
    for (int y = 5; y <= 15; ++y)
        for (int x = 5; x <= 20; ++x) {
            const bool onBorder = x == 5 || x == 20 || y == 5 || y == 15;
            expected.setPixel(x, y, Platform::ToQRgb(onBorder ? clBlack : clRed));
        }
    EXPECT_TRUE(SameImage(Image, expected));
}

// The sides of the diamond are pixels that touch at their corners alone. They hold the fill as
// long as it spreads across shared sides; one that also stepped diagonally would slip through.
TEST_F(FloodFillTest, DoesNotLeakThroughADiagonalOutline)
{
    const std::vector<TPoint> diamond{{20, 3}, {32, 15}, {20, 27}, {8, 15}, {20, 3}};
    Canvas.Polyline(diamond);
    Canvas.FloodFill(20, 15, clBlack);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Steps across plus steps down from the centre. All four corners lie 12 steps away, so
            // exactly 12 is the outline, less is inside and more is outside.
            const int distance = std::abs(x - 20) + std::abs(y - 15);
            const TColor expected = distance < 12 ? clRed : distance == 12 ? clBlack : clWhite;
            ASSERT_EQ(Canvas.Pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(FloodFillTest, PaintsNothingFromABorderPixelOrOutside)
{
    DrawBox();
    const QImage before = Image;
    // The first seed is on the left side of the box, the second is left of the image, and the
    // third is one row below the last row, 29.
    Canvas.FloodFill(5, 9, clBlack);
    Canvas.FloodFill(-1, 9, clBlack);
    Canvas.FloodFill(12, 30, clBlack);
    EXPECT_TRUE(SameImage(Image, before));
}

// Every third column is made red beforehand. A fill that took its own colour for a border would be
// stopped by these stripes, and one without another record of visited pixels could go round for
// ever.
TEST_F(FloodFillTest, FinishesOnPixelsAlreadyInTheBrushColour)
{
    DrawBox();
    for (int x = 0; x < 40; x += 3)
        for (int y = 0; y < 30; ++y)
            if (Canvas.Pixel(x, y) != clBlack)
                Image.setPixel(x, y, Platform::ToQRgb(clRed));
    // Column 30 is one of the stripes, so even the seed already has the brush colour and the fill
    // must still spread from it.
    Canvas.FloodFill(30, 25, clBlack); // outside the box
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool insideBox = x > 5 && x < 20 && y > 5 && y < 15;
            if (Canvas.Pixel(x, y) != clBlack && !insideBox) {
                ASSERT_EQ(Canvas.Pixel(x, y), clRed) << x << "," << y;
            }
            // The stripes inside the box were red before the fill, so just the columns between
            // them can tell whether it got in.
            if (insideBox && x % 3 != 0) {
                ASSERT_EQ(Canvas.Pixel(x, y), clWhite) << x << "," << y;
            }
        }
}

TEST(RasterFloodFill, FillsALargeWindingRegion)
{
    // A comb of walls open at alternate ends makes the fill snake up and down.
    QImage image = MakeImage(800, 600);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
    // Odd walls are open for five rows at the top, even ones for five rows at the bottom. Either
    // way a wall covers 595 rows: 5 to 599 or 0 to 594.
    for (int x = 10; x < 800; x += 10) {
        canvas.MoveTo(x, (x / 10) % 2 == 0 ? 0 : 5);
        canvas.LineTo(x, (x / 10) % 2 == 0 ? 595 : 600);
    }
    canvas.Brush = {clRed, TBrushStyle::bsSolid};
    canvas.FloodFill(3, 300, clBlack);
    const std::size_t walls = PixelsOf(image, clBlack).size();
    // Walls stand at x = 10 to 790, which makes 79. The fill must then reach the other 432995
    // pixels, from the first channel through every gap to the last.
    EXPECT_EQ(walls, 79u * 595u);
    EXPECT_EQ(PixelsOf(image, clRed).size(), 800u * 600u - walls);
}

// ---- The canvas as a whole --------------------------------------------------------------------

TEST(RasterCanvas, ReadsPixelsAsProgramColours)
{
    QImage image = MakeImage(10, 10);
    TRasterCanvas canvas(image);
    EXPECT_EQ(canvas.Width(), 10);
    EXPECT_EQ(canvas.Height(), 10);
    canvas.Pen = {clRed, 1, TPenMode::pmCopy};
    canvas.MoveTo(3, 4);
    // One step to the right sets a single pixel, (3, 4), and leaves (4, 4) white because the end
    // is not drawn.
    canvas.LineTo(4, 4);
    EXPECT_EQ(canvas.Pixel(3, 4), clRed);
    EXPECT_EQ(image.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(4, 4), clWhite);
    // Written past the canvas, straight into the image, to show that Pixel reads the current image
    // and not a copy.
    image.setPixel(5, 5, qRgb(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(5, 5), clBlack);
    // Outside the image, reading gives white instead of failing, on the near side as well as just
    // past the last row.
    EXPECT_EQ(canvas.Pixel(-1, 5), clWhite);
    EXPECT_EQ(canvas.Pixel(5, 10), clWhite);
}

// The callback counts one call per primitive, however many pixels it changed, and none when every
// pixel kept its value or lay outside the image.
TEST(RasterCanvas, ReportsEveryPrimitiveThatChangedPixels)
{
    QImage image = MakeImage(20, 20);
    TRasterCanvas canvas(image);
    int changes = 0;
    canvas.OnChange = [&] { ++changes; };
    canvas.Pen = {clBlack, 1, TPenMode::pmCopy};

    canvas.MoveTo(2, 2);
    canvas.LineTo(8, 2);
    EXPECT_EQ(changes, 1);
    canvas.MoveTo(2, 2);
    canvas.LineTo(8, 2); // the same pixels again
    canvas.LineTo(8, 2); // a line to its own start
    canvas.MoveTo(-10, -10);
    canvas.LineTo(-10, 30); // wholly outside
    EXPECT_EQ(changes, 1);

    // The ray points coincide, so this is a full circle around (9, 9). It changes many pixels but
    // adds one call, and it provides the border for the flood fill below.
    canvas.Arc(2, 2, 16, 16, 0, 0, 0, 0);
    EXPECT_EQ(changes, 2);
    canvas.Brush = {clWhite, TBrushStyle::bsSolid};
    canvas.FillRect(17, 17, 20, 20); // white on white
    EXPECT_EQ(changes, 2);
    canvas.Brush = {clRed, TBrushStyle::bsSolid};
    canvas.FillRect(17, 17, 20, 20);
    // Starts from the white centre of the circle. Together with the red rectangle before it, this
    // raises the count from 2 to 4.
    canvas.FloodFill(9, 9, clBlack);
    EXPECT_EQ(changes, 4);
}

TEST(RasterCanvas, FollowsTheImageWhenItIsReplacedBySomeOtherSize)
{
    QImage image = MakeImage(10, 10);
    TRasterCanvas canvas(image);
    canvas.Pen = {clBlack, 2, TPenMode::pmNot};
    canvas.MoveTo(1, 1);
    canvas.LineTo(8, 8);
    // Assigns a new picture to the same variable the canvas was built on. Anything the canvas
    // keeps from the 10 by 10 drawing must follow the new size before the next line is drawn.
    image = MakeImage(60, 50);
    canvas.MoveTo(40, 45);
    canvas.LineTo(59, 45);
    // The path covers columns 40 to 58. Width 2 adds column 59 and row 46, which makes 20 columns
    // by 2 rows, so the last column of the new image is reached without being clipped.
    EXPECT_EQ(PixelsOf(image, clBlack).size(), 2u * 20u);
    EXPECT_EQ(canvas.Width(), 60);
}

} // namespace
