// Whole-map work in the program's own process: the full redraw, opening and saving, the
// document's operations on the heavy map without any window, and Undo and Redo of a fragment edit.

#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Drawform/Drawform.h"
#include "Editing/MapDocument.h"
#include "MapFixtures.h"
#include "Mapview/MapView.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

using namespace MapFixtures;

template <void (*Build)(bool)> void Redraw(benchmark::State& state)
{
    StartProgram();
    Clear();
    Build(state.range(0) != 0);
    for (auto _ : state)
        PlasmidForm->Image1->Redraw();
    Clear();
}

// Argument 0: circular map, 1: linear map.
BENCHMARK(Redraw<BuildTypical>)->Name("BM_TypicalRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Redraw<BuildHeavy>)->Name("BM_HeavyRedraw")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Open: the file read and checked, the document replaced, the map drawn.
void BM_OpenHeavy(benchmark::State& state)
{
    StartProgram();
    const QString file = HeavyMapFile();
    for (auto _ : state)
        PlasmidForm->Document.Open(file);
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
        PlasmidForm->Document.Save(file);
    Clear();
}
BENCHMARK(BM_SaveHeavy)->Unit(benchmark::kMillisecond);

// The document's own operations, with no window and no observer: what an edit costs before
// anything is drawn.
Document::TDocumentData HeavyDocument()
{
    StartProgram();
    static const Document::TDocumentData document = Document::FromRecord(Document::ReadDocument(HeavyMapFile()));
    return document;
}

void BM_DocumentOpenHeavy(benchmark::State& state)
{
    const QString file = (HeavyDocument(), HeavyMapFile());
    Editing::TMapDocument document;
    for (auto _ : state)
        document.Open(file);
}
BENCHMARK(BM_DocumentOpenHeavy)->Unit(benchmark::kMicrosecond);

// Each edit starts from the heavy map as opened.
template <void (*Edit)(Editing::TMapDocument&)> void DocumentEdit(benchmark::State& state)
{
    const Document::TDocumentData heavy = HeavyDocument();
    Editing::TMapDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.Reset(heavy);
        state.ResumeTiming();
        Edit(document);
    }
}

void InsertFragment(Editing::TMapDocument& document) { document.InsertFragment(15000, 100); }
void DeleteFragment(Editing::TMapDocument& document) { document.DeleteFragment(10000, 12000); }
void SwitchMapKind(Editing::TMapDocument& document)
{
    Document::TPlasmid plasmid = document.Data().Plasmid;
    plasmid.Linear = !plasmid.Linear;
    document.ApplyPlasmid(plasmid);
}

BENCHMARK(DocumentEdit<InsertFragment>)->Name("BM_DocumentInsertHeavy")->Unit(benchmark::kMicrosecond);
BENCHMARK(DocumentEdit<DeleteFragment>)->Name("BM_DocumentDeleteHeavy")->Unit(benchmark::kMicrosecond);
BENCHMARK(DocumentEdit<SwitchMapKind>)->Name("BM_DocumentSwitchKindHeavy")->Unit(benchmark::kMicrosecond);

// Argument 0: the insert, 1: the delete.
void EditFragment(Editing::TMapDocument& document, std::int64_t which)
{
    if (which == 0)
        InsertFragment(document);
    else
        DeleteFragment(document);
}

// Undo, or Redo, of a fragment edit on the heavy map with the view following it: what the user
// waits for after the key. The opposite step between two is not timed.
template <bool Redo> void FragmentHistoryStep(benchmark::State& state)
{
    StartProgram();
    Clear();
    BuildHeavy(false);
    Editing::TMapDocument& document = PlasmidForm->Document;
    EditFragment(document, state.range(0));
    for (auto _ : state) {
        if (Redo) {
            state.PauseTiming();
            document.Undo();
            state.ResumeTiming();
            document.Redo();
        } else {
            document.Undo();
            state.PauseTiming();
            document.Redo();
            state.ResumeTiming();
        }
    }
    Clear();
}
BENCHMARK(FragmentHistoryStep<false>)->Name("BM_UndoFragmentHeavy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FragmentHistoryStep<true>)->Name("BM_RedoFragmentHeavy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same Undo and Redo, both, of the document alone: what keeping the history costs.
void BM_DocumentUndoRedoFragmentHeavy(benchmark::State& state)
{
    Editing::TMapDocument document;
    document.Reset(HeavyDocument());
    EditFragment(document, state.range(0));
    for (auto _ : state) {
        document.Undo();
        document.Redo();
    }
}
BENCHMARK(BM_DocumentUndoRedoFragmentHeavy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
