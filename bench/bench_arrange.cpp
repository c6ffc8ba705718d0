// Arrange labels on maps of many labels: sites spread over the plasmid and crowded in places, an
// MCS and genes, on a circular and on a linear map.

#include "Map/Arrange/ArrangeLabels.h"
#include "Map/MapPainter.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// A map of `labels` labels on 30000 bp: one gene label in ten, one MCS box, the rest site labels,
// half of them spread over the plasmid and half crowded at ten places.
Document::TDocumentData ManyLabels(int labels, bool linear)
{
    constexpr int Length = 30000;
    QRandomGenerator random(labels);
    Document::TDocumentData document;
    document.Plasmid = {QStringLiteral("pMany"), QString::number(Length), linear};
    const int genes = labels / 10;
    for (int i = 0; i < genes; ++i) {
        const int start = random.bounded(Length - 400);
        document.Genes.push_back({.Name = QStringLiteral("gene%1").arg(i),
            .Start = static_cast<std::int16_t>(start),
            .End = static_cast<std::int16_t>(start + random.bounded(50, 400)),
            .Style = static_cast<std::int16_t>(random.bounded(9)),
            .Thickness = static_cast<std::int16_t>(random.bounded(4))});
    }
    Document::TMcs mcs;
    mcs.Start = 400;
    mcs.End = 460;
    mcs.Names = {QStringLiteral("EcoRI"), QStringLiteral("BamHI"), QStringLiteral("HindIII")};
    document.Mcs = mcs;
    for (int i = 0; i < labels - genes - 1; ++i) {
        const int location = i % 2 == 0 ? random.bounded(Length) : (i % 10) * 3000 + random.bounded(200);
        document.Sites.push_back(
            {.Name = QStringLiteral("Site%1").arg(i), .Location = static_cast<std::int16_t>(location)});
    }
    return document;
}

// Argument 0: how many labels; 1: 0 for a circular map, 1 for a linear one.
void BM_ArrangeLabels(benchmark::State& state)
{
    const Document::TDocumentData document = ManyLabels(static_cast<int>(state.range(0)), state.range(1) != 0);
    const QFont font = Map::DefaultMapFont();
    std::size_t leftOut = 0;
    for (auto _ : state) {
        Document::TDocumentData arranged = document;
        leftOut = Map::ArrangeLabels(arranged, font, Map::UnframedWindowSize).size();
        benchmark::DoNotOptimize(arranged);
    }
    state.counters["left_out"] = static_cast<double>(leftOut);
}
BENCHMARK(BM_ArrangeLabels)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
