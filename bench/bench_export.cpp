// Picture exports of the heavy map in process, as File > Export picture makes them: the figure
// drawn from the document, the SVG drawing or the PDF page made in memory and saved to a file.

#include "Drawform/Drawform.h"
#include "Export/PictureExport.h"
#include "MapFixtures.h"
#include "Mapview/MapView.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace MapFixtures;

template <Export::TPictureFormat Format> void ExportHeavy(benchmark::State& state)
{
    StartProgram();
    Clear();
    BuildHeavy(state.range(0) != 0);
    const Export::TPictureSource source{PlasmidForm->Document.Data(), PlasmidForm->Image1->MapFont(),
                                        PlasmidForm->frameGeometry().size()};
    const QString file = QDir::temp().filePath(Format == Export::TPictureFormat::Svg
                                                   ? QStringLiteral("orbimap-bench-export.svg")
                                                   : QStringLiteral("orbimap-bench-export.pdf"));
    for (auto _ : state)
        if (!Export::WritePicture(file, Format, source).isEmpty())
            state.SkipWithError("the export failed");
    Clear();
}

// Argument 0: circular map, 1: linear map.
BENCHMARK(ExportHeavy<Export::TPictureFormat::Svg>)->Name("BM_ExportHeavySvg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportHeavy<Export::TPictureFormat::Pdf>)->Name("BM_ExportHeavyPdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
