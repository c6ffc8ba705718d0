#pragma once
// The maps the benchmarks measure, made by the dialogs' own handlers: a typical one and a heavy one.

#include <QString>

namespace MapFixtures {

// Creates the program's forms once and shows the main window.
void StartProgram();
// An empty document and a blank map.
void Clear();
// A 2686-bp plasmid with 3 genes, 12 restriction sites and an MCS of 13 names.
void BuildTypical(bool linear);
// 200 genes of mixed styles and thicknesses, 500 sites and an MCS of 40 names on 30000 bp.
void BuildHeavy(bool linear);
// The heavy map written to a file in the temporary folder; its name.
QString HeavyMapFile();
QString TypicalMapFile();
// A map of 30000 bp with `labels` labels, half of them sites and half genes, written once to the
// temporary folder; its name.
QString LabelsMapFile(int labels);

} // namespace MapFixtures
