// Whole processes, timed from outside: the program's start-up until its main window is shown, the
// same with the heavy map open, and the command-line renderer beside a bare Qt program that writes a
// blank picture. Peak resident memory comes from the
// kernel's account of the finished child.

#include "MapFixtures.h"

#include <QDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct TProcessRun {
    double Seconds;
    double PeakMegabytes;
};

TProcessRun RunProcess(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The children's notes about their environment would break up the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, -1};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& arguments)
{
    double peak = 0;
    for (auto _ : state) {
        const TProcessRun run = RunProcess(arguments);
        if (run.Seconds < 0) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(run.Seconds);
        peak = std::max(peak, run.PeakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void BM_StartupProcess(benchmark::State& state) { TimeProcess(state, {ORBIMAP_STARTUP_PROBE}); }
BENCHMARK(BM_StartupProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupWithHeavyMapProcess(benchmark::State& state)
{
    MapFixtures::StartProgram();
    TimeProcess(state, {ORBIMAP_STARTUP_PROBE, MapFixtures::HeavyMapFile().toStdString()});
}
BENCHMARK(BM_StartupWithHeavyMapProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// What a label costs in memory: the program's peak with a map of 5,000 sites and 5,000 genes open,
// less its peak with no map, for each label.
void BM_MemoryPerLabelProcess(benchmark::State& state)
{
    MapFixtures::StartProgram();
    const std::string file = MapFixtures::LabelsMapFile(10000).toStdString();
    double perLabel = 0;
    for (auto _ : state) {
        const TProcessRun empty = RunProcess({ORBIMAP_STARTUP_PROBE});
        const TProcessRun full = RunProcess({ORBIMAP_STARTUP_PROBE, file});
        if (empty.Seconds < 0 || full.Seconds < 0) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(full.Seconds);
        perLabel = (full.PeakMegabytes - empty.PeakMegabytes) * 1024.0 / 10000.0;
    }
    state.counters["KB_per_label"] = perLabel;
}
BENCHMARK(BM_MemoryPerLabelProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RenderTypicalProcess(benchmark::State& state)
{
    MapFixtures::StartProgram();
    const std::string out = QDir::temp().filePath(QStringLiteral("orbimap-bench-typical.png")).toStdString();
    TimeProcess(state, {ORBIMAP_RENDER, MapFixtures::TypicalMapFile().toStdString(), out});
}
BENCHMARK(BM_RenderTypicalProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The renderer on a map of 5,000 sites and 5,000 genes, to be held against the typical map.
void BM_RenderLabels10000Process(benchmark::State& state)
{
    MapFixtures::StartProgram();
    const std::string out = QDir::temp().filePath(QStringLiteral("orbimap-bench-labels.png")).toStdString();
    TimeProcess(state, {ORBIMAP_RENDER, MapFixtures::LabelsMapFile(10000).toStdString(), out});
}
BENCHMARK(BM_RenderLabels10000Process)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The renderer's baseline: the same start of a Qt program and a PNG of the same size, but blank.
void BM_BlankPngProcess(benchmark::State& state)
{
    const std::string out = QDir::temp().filePath(QStringLiteral("orbimap-bench-blank.png")).toStdString();
    TimeProcess(state, {ORBIMAP_BLANK_PNG, out});
}
BENCHMARK(BM_BlankPngProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
