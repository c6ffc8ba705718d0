#pragma once
// Crowds of labels, and the fans in which a crowd spreads out from its features.

#include "Map/Arrange/LabelLane.h"

#include <cstddef>
#include <vector>

namespace Map {

// Runs of neighbours in the lane, given in its order, whose ideal places overlap; the largest first.
// The MCS box, as tall as its names, does not make a crowd by its size: it belongs to the crowd of
// the labels before and after it, if they are one, and the crowd keeps a way through for its leader
// line.
std::vector<std::vector<std::size_t>> Crowds(const std::vector<TLaneLabel>& lane);

// Starting places for a crowd: a fan from where its features meet the band of the backbone, the
// labels in their order around it, each given as much of the fan's angle as its size across it
// needs. A large crowd fans out in rings, every other label in the outer ring with its leader
// line passing between two labels of the inner one, so that the fan stays near its features.
//
//          b     d              a b c d e in two rings; b's and d's lines run between a, c and e
//       a    c     e
//   ==========*==========
void FanOut(std::vector<TLaneLabel>& lane, const std::vector<std::size_t>& crowd);

} // namespace Map
