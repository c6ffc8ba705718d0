#include "Genedia/GenePictures.h"

#include "Map/GeneColours.h"
#include "Map/GeneStyles.h"
#include "Platform/RasterCanvas.h"

#include <array>
#include <span>

namespace Genedia {

using Platform::TPoint;

namespace {

QImage WhitePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

void DrawLineOn(Platform::TCanvas& canvas, TPoint a, TPoint b)
{
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
}

} // namespace

QImage StylePicture(int style, const std::optional<Platform::TRgb>& fill, const std::optional<Platform::TRgb>& outline)
{
    constexpr std::array<TPoint, 8> arrow{{{1, 3}, {1, 7}, {10, 7}, {10, 10}, {16, 5}, {10, 0}, {10, 3}, {1, 3}}};
    constexpr std::array<TPoint, 5> lowBox{{{1, 6}, {1, 10}, {16, 10}, {16, 6}, {1, 6}}};
    constexpr std::array<TPoint, 5> box{{{1, 3}, {1, 7}, {16, 7}, {16, 3}, {1, 3}}};
    constexpr std::array<TPoint, 4> smallHead{{{13, 1}, {15, 3}, {13, 5}, {13, 1}}};

    Document::TGene gene;
    gene.Style = static_cast<std::int16_t>(style);
    gene.FillColour = fill;
    gene.OutlineColour = outline;

    QImage picture = WhitePicture(20, 12);
    Platform::TRasterCanvas canvas(picture);
    canvas.Pen = {Platform::clRed, 1, Platform::TPenMode::pmCopy};
    canvas.Brush = {Map::GeneFillColour(gene), Platform::TBrushStyle::bsSolid};

    std::span<const TPoint> shape = arrow;
    TPoint seed{5, 5};
    if (style >= 3 && style <= 5) {
        shape = lowBox;
        seed = {5, 7};
    } else if (style >= 6) {
        shape = box;
    }
    // Filled up to a marker outline and outlined in the final colour, as the map draws a gene.
    canvas.Polyline(shape);
    canvas.FloodFill(seed.x, seed.y, Platform::clRed);
    canvas.Pen.Color = Map::GeneOutlineColour(gene);
    canvas.Polyline(shape);

    if (Map::HasDirectionArrow(style)) {
        // The three pixel wide shaft as three one-pixel lines; the canvas pens go up to two pixels.
        canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
        for (int y = 2; y <= 4; ++y)
            DrawLineOn(canvas, {3, y}, {14, y});
        canvas.Polyline(smallHead);
    }
    return picture;
}

QImage ThicknessPicture(int thickness)
{
    QImage picture = WhitePicture(20, 20);
    Platform::TRasterCanvas canvas(picture);
    canvas.Pen = {Platform::clBlack, 1, Platform::TPenMode::pmCopy};
    if (thickness == 0) {
        DrawLineOn(canvas, {0, 5}, {20, 5});
        return picture;
    }
    // The rectangle (0, 0)-(20, height): its outline runs along the last column and row inside it.
    const int bottom = 3 * (thickness + 3) - 1;
    const std::array<TPoint, 5> frame{{{0, 0}, {19, 0}, {19, bottom}, {0, bottom}, {0, 0}}};
    canvas.Polyline(frame);
    return picture;
}

} // namespace Genedia
