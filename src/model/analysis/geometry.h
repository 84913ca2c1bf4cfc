#pragma once
// The analysis window: the offsets that each N starts from, and the window
// a mask gives.
#include <cstdint>

#include "engine/lattice.h"
#include "values.h"

namespace quorvan {

// The default offsets of N = 3..9 points: point 0 first, then left to
// right. Any other N has none (nullptr).
const std::int32_t* defaultPointOffsets(int n);

// The distances of the mask that can be points of the window: 1..10 on each
// side (the hidden distance 11 is none).
inline constexpr int kGeometryDistances = 10;

// The order of the points a mask gives: leftmost first (">>") or rightmost
// first ("<<"). Either, both or neither may be chosen.
struct PointOrder {
  bool rightmostFirst = false;
  bool leftmostFirst = false;
};

// "Do from mask": point 0 is the cell itself, then the cells of the mask's
// checked distances 1..10 in the chosen order. With both orders chosen, the
// leftmost-first pass counts on from what the rightmost-first pass left.
// Twenty distances and point 0 make 21 points while the geometry holds ten
// offsets: the first ten are kept and the rest dropped, so nothing is
// written past the slots. Sets the point count and returns it; with neither
// order chosen nothing changes and 0 is returned.
int geometryFromMask(const Mask& mask, PointOrder order, AnalysisGeometry& geometry);

}  // namespace quorvan
