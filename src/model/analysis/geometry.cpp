/*
 * Provides the point offsets of the analysis window: a fixed table of defaults per point count, or
 * offsets built from a mask's checked distances. In both, point 0 sits at offset 0, and mask
 * offsets are written in the chosen order until the slots run out.
 */
#include "analysis/geometry.h"

#include <algorithm>

namespace quorvan {
namespace {

// Row n - MinPoints holds the offsets for n points; slots past n stay 0. For example, n = 3 gives
// 0, -1, 1.
constexpr std::int32_t kDefaults[MaxPoints - MinPoints + 1][MaxPoints] = {
    {0, -1, 1},
    {0, -2, -1, 1},
    {0, -2, -1, 1, 2},
    {0, -2, -1, 1, 2, 3},
    {0, -3, -2, -1, 1, 2, 3},
    {0, -3, -2, -1, 1, 2, 3, 4},
    {0, -4, -3, -2, -1, 1, 2, 3, 4},
};

}  // namespace

const std::int32_t* defaultPointOffsets(int n) {
  return n >= MinPoints && n <= MaxPoints ? kDefaults[n - MinPoints] : nullptr;
}

int geometryFromMask(const Mask& mask, PointOrder order, AnalysisGeometry& geometry) {
  int k = 0;
  auto visit = [&](bool checked, std::int32_t offset) {
    if (checked && k < OffsetSlots) geometry.pointOffsets[k++] = offset;
  };
  if (order.rightmostFirst) {
    geometry.pointOffsets[0] = 0;
    k = 1;
    for (int d = kGeometryDistances; d >= 1; --d) visit(mask.right[d - 1], d);
    for (int d = 1; d <= kGeometryDistances; ++d) visit(mask.left[d - 1], -d);
    geometry.pointCount = k;
  }
  if (order.leftmostFirst) {
    geometry.pointOffsets[0] = 0;
    k = std::min(k + 1, OffsetSlots);
    for (int d = kGeometryDistances; d >= 1; --d) visit(mask.left[d - 1], -d);
    for (int d = 1; d <= kGeometryDistances; ++d) visit(mask.right[d - 1], d);
    geometry.pointCount = k;
  }
  return k;
}

}  // namespace quorvan
