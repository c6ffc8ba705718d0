#include "Map/Arrange/LabelStacking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Map {

namespace {

// Centre i = offset i + shift i, where the offsets pack the items edge to edge with their gaps: the
// items then do not overlap exactly when the shifts never decrease. The best such shifts are the
// means of the runs of neighbours that crowding joins (pooling adjacent violators), and bounds on
// all shifts at once only clip them.
std::vector<double> Offsets(const std::vector<TStackItem>& items, double gap)
{
    std::vector<double> offsets(items.size(), 0.0);
    for (std::size_t i = 1; i < items.size(); ++i)
        offsets[i] = offsets[i - 1] + (items[i - 1].Size + items[i].Size) / 2 + gap;
    return offsets;
}

std::vector<double> NonDecreasingFit(const std::vector<double>& values)
{
    struct TRun {
        double Sum;
        std::size_t Count;
        double Mean() const { return Sum / static_cast<double>(Count); }
    };
    std::vector<TRun> runs;
    for (const double value : values) {
        runs.push_back({value, 1});
        while (runs.size() > 1 && runs[runs.size() - 2].Mean() > runs.back().Mean()) {
            runs[runs.size() - 2].Sum += runs.back().Sum;
            runs[runs.size() - 2].Count += runs.back().Count;
            runs.pop_back();
        }
    }
    std::vector<double> fit;
    fit.reserve(values.size());
    for (const TRun& run : runs)
        fit.insert(fit.end(), run.Count, run.Mean());
    return fit;
}

double Extent(const std::vector<TStackItem>& items, double gap)
{
    double extent = 0;
    for (const TStackItem& item : items)
        extent += item.Size;
    return extent + gap * static_cast<double>(items.empty() ? 0 : items.size() - 1);
}

} // namespace

std::vector<double> StackInOrder(const std::vector<TStackItem>& items, double gap, double low, double high)
{
    const std::vector<double> offsets = Offsets(items, gap);
    std::vector<double> shifts(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        shifts[i] = items[i].Wanted - offsets[i];
    shifts = NonDecreasingFit(shifts);
    std::vector<double> centres(items.size());
    if (items.empty())
        return centres;
    const double lowest = low + items.front().Size / 2;
    const double highest = high - items.back().Size / 2 - offsets.back();
    for (std::size_t i = 0; i < items.size(); ++i)
        centres[i] = offsets[i] + std::clamp(shifts[i], lowest, std::max(lowest, highest));
    return centres;
}

std::vector<std::size_t> ItemsThatFit(const std::vector<TStackItem>& items, double gap, double room)
{
    std::vector<std::size_t> kept(items.size());
    std::iota(kept.begin(), kept.end(), std::size_t {0});
    std::vector<TStackItem> row = items;
    constexpr double Unbounded = std::numeric_limits<double>::max() / 4;
    while (!row.empty() && Extent(row, gap) > room) {
        const std::vector<double> centres = StackInOrder(row, gap, -Unbounded, Unbounded);
        std::vector<std::size_t> order(row.size());
        std::iota(order.begin(), order.end(), std::size_t {0});
        // Farthest pushed first; of two pushed as far, the larger, then the earlier.
        const auto push = [&](std::size_t i) { return std::abs(centres[i] - row[i].Wanted); };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (push(a) != push(b))
                return push(a) > push(b);
            return row[a].Size > row[b].Size;
        });
        // A few at a time: a tenth of what is too much, so that a long row takes few rounds while
        // the crowding is measured again as it thins out.
        const double meanSize = Extent(row, gap) / static_cast<double>(row.size());
        const auto leave =
            std::max<std::size_t>(1, static_cast<std::size_t>((Extent(row, gap) - room) / meanSize / 10));
        std::vector<bool> leaving(row.size(), false);
        for (std::size_t k = 0; k < leave && k < order.size(); ++k)
            leaving[order[k]] = true;
        std::vector<TStackItem> thinner;
        std::vector<std::size_t> thinnerKept;
        for (std::size_t i = 0; i < row.size(); ++i)
            if (!leaving[i]) {
                thinner.push_back(row[i]);
                thinnerKept.push_back(kept[i]);
            }
        row = std::move(thinner);
        kept = std::move(thinnerKept);
    }
    return kept;
}

} // namespace Map
