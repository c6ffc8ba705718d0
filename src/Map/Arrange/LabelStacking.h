#pragma once
// Labels in a row or a column, kept in their order and as near to where each wants to be as the
// room allows: the least sum of squared shifts with no two neighbours overlapping.
//
//   wanted:   [a][b]       [c]            three labels, a and b wanting nearly the same place
//   stacked: [a]  [b]      [c]            a and b move apart by the same amount, c stays

#include <cstddef>
#include <vector>

namespace Map {

// One label along the row: where its centre wants to be and how long it is.
struct TStackItem {
    double Wanted = 0;
    double Size = 0;
};

// The centres, in order, at least `gap` apart from edge to edge and within low..high. The items
// must fit: their sizes and gaps at most high - low.
std::vector<double> StackInOrder(const std::vector<TStackItem>& items, double gap, double low, double high);

// Which items to keep, in order, so that they fit in `room` with their gaps: all of them when they
// fit, otherwise those left when the ones that crowding would push farthest leave first.
std::vector<std::size_t> ItemsThatFit(const std::vector<TStackItem>& items, double gap, double room);

} // namespace Map
