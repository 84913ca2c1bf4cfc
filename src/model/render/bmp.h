#pragma once
// Uncompressed BMP files of this system's own pictures: 24-bit colour, or 8
// bits a pixel over a palette of the 256 greys. Rows are given top first;
// the file stores them bottom first, each padded to four bytes.
#include <cstdint>
#include <vector>

#include "render/canvas.h"

namespace quorvan {

std::vector<unsigned char> encodeColourBmp(int width, int height, const std::vector<Rgb>& pixels);
std::vector<unsigned char> encodeGreyBmp(int width, int height, const std::vector<std::uint8_t>& greys);

}  // namespace quorvan
