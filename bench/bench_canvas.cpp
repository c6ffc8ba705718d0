// The raster canvas alone: the primitives a redraw is made of.

#include "Platform/RasterCanvas.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

struct TBitmap {
    QImage Image{562, 450, QImage::Format_RGB32};
    TRasterCanvas Canvas{Image};
    TBitmap() { Image.fill(Qt::white); }
};

void BM_CanvasClear(benchmark::State& state)
{
    TBitmap bitmap;
    bitmap.Canvas.Brush = {clWhite, TBrushStyle::bsSolid};
    for (auto _ : state) {
        bitmap.Canvas.FillRect(0, 0, 562, 450);
        benchmark::DoNotOptimize(bitmap.Image.constBits());
    }
}
BENCHMARK(BM_CanvasClear);

void BM_CanvasFullCircle(benchmark::State& state)
{
    TBitmap bitmap;
    bitmap.Canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
    for (auto _ : state)
        bitmap.Canvas.Arc(128, 72, 428, 372, 278, 72, 278, 72);
}
BENCHMARK(BM_CanvasFullCircle);

void BM_CanvasLine500(benchmark::State& state)
{
    TBitmap bitmap;
    bitmap.Canvas.Pen = {clBlack, 1, TPenMode::pmCopy};
    for (auto _ : state) {
        bitmap.Canvas.MoveTo(20, 300);
        bitmap.Canvas.LineTo(520, 300);
    }
}
BENCHMARK(BM_CanvasLine500);

// A thick gene of a fifth of the circle: red outline, fill from inside, as the redraw fills genes.
void BM_CanvasGeneFill(benchmark::State& state)
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas;
    canvas.Pen = {clRed, 2, TPenMode::pmCopy};
    canvas.Arc(119, 63, 437, 381, 428, 222, 278, 63);
    canvas.Arc(137, 81, 419, 363, 419, 222, 278, 81);
    canvas.MoveTo(278, 63);
    canvas.LineTo(278, 81);
    canvas.MoveTo(437, 222);
    canvas.LineTo(419, 222);
    canvas.Brush = {clGray, TBrushStyle::bsSolid};
    for (auto _ : state)
        canvas.FloodFill(384, 116, clRed);
}
BENCHMARK(BM_CanvasGeneFill);

// A site's leader line with the inverting pen, drawn and erased again.
void BM_CanvasLeaderLineDrawErase(benchmark::State& state)
{
    TBitmap bitmap;
    bitmap.Canvas.Pen = {clBlack, 1, TPenMode::pmNot};
    const std::array<TPoint, 3> line{{{420, 60}, {340, 82}, {334, 91}}};
    for (auto _ : state) {
        bitmap.Canvas.Polyline(line);
        bitmap.Canvas.Polyline(line);
    }
}
BENCHMARK(BM_CanvasLeaderLineDrawErase);

} // namespace
