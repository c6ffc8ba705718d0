// Whole-map work as the user meets it: the full redraw, dragging a label, opening and saving.

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "MapFixtures.h"
#include "Mapdraw/FeatureLabel.h"
#include "Mapdraw/Mapdraw.h"
#include "Plafile/Plafile.h"
#include "Sitedia/Sitedia.h"
#include "Trst/Trst.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace MapFixtures;

void BM_ClearBitmap(benchmark::State& state)
{
    StartProgram();
    for (auto _ : state)
        GeneDialog->ClearScreen();
}
BENCHMARK(BM_ClearBitmap);

template <void (*Build)(bool)> void RedrawFull(benchmark::State& state)
{
    StartProgram();
    Clear();
    Build(state.range(0) != 0);
    for (auto _ : state)
        GeneDialog->DrawGene();
    Clear();
}

template <void (*Build)(bool)> void RedrawBitmap(benchmark::State& state)
{
    StartProgram();
    Clear();
    Build(state.range(0) != 0);
    GeneDialog->DrawGene();
    for (auto _ : state)
        GeneDialog->DrawMapBitmap();
    Clear();
}

// Argument 0: circular map, 1: linear map.
BENCHMARK(RedrawFull<BuildTypical>)->Name("BM_TypicalRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawBitmap<BuildTypical>)->Name("BM_TypicalRedrawBitmapOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawFull<BuildHeavy>)->Name("BM_HeavyRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawBitmap<BuildHeavy>)->Name("BM_HeavyRedrawBitmapOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step of dragging a site label on the heavy map: its figure erased, the label moved, the
// figure drawn at the new place.
void BM_HeavyDragSiteLabel(benchmark::State& state)
{
    StartProgram();
    Clear();
    BuildHeavy(false);
    GeneDialog->DrawGene();
    auto* site = SiteDialog->LstSite->ObjectAs<TRstSite>(250);
    int step = 0;
    for (auto _ : state) {
        site->DrawLine(Mapdraw::MapCanvas(), Map::TLineMode::lmErase);
        site->move(site->pos() + QPoint((step++ % 2) != 0 ? 3 : -3, 1));
        site->UpdateAnchors();
        site->DrawLine(Mapdraw::MapCanvas(), Map::TLineMode::lmDraw);
    }
    Clear();
}
BENCHMARK(BM_HeavyDragSiteLabel)->Unit(benchmark::kMicrosecond);

// Open: the document emptied, the file read and laid out, the map drawn.
void BM_OpenHeavy(benchmark::State& state)
{
    StartProgram();
    const QString file = HeavyMapFile();
    for (auto _ : state) {
        Clear();
        Plafile::ReadPlaFile(file);
        GeneDialog->DrawGene();
    }
    Clear();
}
BENCHMARK(BM_OpenHeavy)->Unit(benchmark::kMillisecond);

void BM_SaveHeavy(benchmark::State& state)
{
    StartProgram();
    Clear();
    BuildHeavy(false);
    const QString file = QDir::temp().filePath(QStringLiteral("orbimap-bench-save.pla"));
    for (auto _ : state)
        Plafile::WritePlaFile(file);
    Clear();
}
BENCHMARK(BM_SaveHeavy)->Unit(benchmark::kMillisecond);

} // namespace
