#pragma once
// The atlas drawn as the reference chart of the "Main Table" window: a
// 1000 x 920 picture of 256 greys, columns by the left mask code and rows by
// the right one (the odd codes 1 to 39), each cell of the upper-right
// triangle black (an ambiguity arose) or grey (none arose) with its numbers,
// and a legend box in the empty lower-left triangle. Drawn without any
// toolkit, with a bitmap font of its own, so every build draws the same
// pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "lab/atlas.h"

namespace quorvan {

inline constexpr int kAtlasChartWidth = 1000;
inline constexpr int kAtlasChartHeight = 920;

// One grey byte a pixel, rows top first.
struct GreyImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

GreyImage drawAtlasChart(const std::vector<AtlasCell>& cells, int trials);

// The chart as the bytes of an 8-bit BMP file.
std::vector<unsigned char> atlasChartFile(const std::vector<AtlasCell>& cells, int trials);

}  // namespace quorvan
