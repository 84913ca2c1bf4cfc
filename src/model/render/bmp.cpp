/*
 * Builds uncompressed BMP files in memory. headed sizes a zero-filled buffer for the two headers,
 * any palette and the padded rows, and fills in the headers. Each encoder then writes the palette,
 * if it has one, and the pixel rows into that buffer.
 */
#include "render/bmp.h"

#include "files/file_access.h"

namespace quorvan {
namespace {

constexpr int kFileHeader = 14, kInfoHeader = 40;

// Writes the low 16 bits of v low byte first; higher bits are dropped.
void putUint16(unsigned char* at, unsigned v) {
  at[0] = static_cast<unsigned char>(v & 0xFF);
  at[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// The two headers; `paletteBytes` lie between them and the pixels.
std::vector<unsigned char> headed(int width, int height, int bitsPerPixel, int paletteBytes,
                                  std::size_t rowBytes) {
  // Pixels start after both headers and the palette: 54 bytes for colour, 54 + 1024 = 1078 for
  // grey.
  const std::size_t offset = kFileHeader + kInfoHeader + static_cast<std::size_t>(paletteBytes);
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  std::vector<unsigned char> file(offset + pixelBytes, 0);
  unsigned char* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  putInt32(h + 2, static_cast<std::int32_t>(file.size()));
  putInt32(h + 10, static_cast<std::int32_t>(offset));
  putInt32(h + 14, kInfoHeader);
  putInt32(h + 18, width);
  putInt32(h + 22, height);  // positive: the bottom row comes first
  putUint16(h + 26, 1);      // planes
  putUint16(h + 28, static_cast<unsigned>(bitsPerPixel));
  putInt32(h + 34, static_cast<std::int32_t>(pixelBytes));
  putInt32(h + 38, 2835);  // 72 dots per inch
  putInt32(h + 42, 2835);
  if (paletteBytes > 0) putInt32(h + 46, paletteBytes / 4);  // colours used
  return file;
}

std::size_t paddedRow(int width, int bytesPerPixel) {
  // Rounds each row up to a multiple of four bytes: width 5 at 3 bytes a pixel is 15 bytes, padded
  // to 16.
  return (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
}

}  // namespace

std::vector<unsigned char> encodeColourBmp(int width, int height, const std::vector<Rgb>& pixels) {
  const std::size_t rowBytes = paddedRow(width, 3);
  std::vector<unsigned char> file = headed(width, height, 24, 0, rowBytes);
  unsigned char* rows = file.data() + kFileHeader + kInfoHeader;
  for (int y = 0; y < height; ++y) {
    // Input row y, counted from the top, goes to file row height - 1 - y. Each row's padding bytes
    // keep the zeros from the buffer's fill.
    unsigned char* out = rows + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixels[static_cast<std::size_t>(y) * width + x];
      *out++ = c.b;
      *out++ = c.g;
      *out++ = c.r;
    }
  }
  return file;
}

std::vector<unsigned char> encodeGreyBmp(int width, int height, const std::vector<std::uint8_t>& greys) {
  const std::size_t rowBytes = paddedRow(width, 1);
  std::vector<unsigned char> file = headed(width, height, 8, 256 * 4, rowBytes);
  unsigned char* palette = file.data() + kFileHeader + kInfoHeader;
  for (int g = 0; g < 256; ++g)
    for (int i = 0; i < 3; ++i) palette[4 * g + i] = static_cast<unsigned char>(g);
  unsigned char* rows = palette + 256 * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = greys.data() + static_cast<std::size_t>(y) * width;
    std::copy(in, in + width, rows + static_cast<std::size_t>(height - 1 - y) * rowBytes);
  }
  return file;
}

}  // namespace quorvan
