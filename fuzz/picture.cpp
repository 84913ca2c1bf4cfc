// The picture reader: any bytes as "data/1_1.BMP", read at any requested
// size, painting or not. What it paints is compared with what the header
// and the pixels say, worked out here on their own.
// Input: one byte of options (bit 0: paint), two bytes each (signed) for
// the width and the height asked for, then the file.
#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "fuzz_support.h"
#include "initial/tool_files.h"

using namespace quorvan;
using quorvan::fuzz::Input;

namespace {

// Accepts single blue pixels only: the reader draws nothing else.
class PixelCanvas final : public Canvas {
 public:
  std::set<std::pair<std::int64_t, std::int64_t>> painted;
  std::size_t calls = 0;
  void fillRect(const Box&, Rgb) override { QUORVAN_EXPECT(!"a rectangle"); }
  void disc(const Box&, Rgb) override { QUORVAN_EXPECT(!"a disc"); }
  void ring(const Box&, Rgb, int) override { QUORVAN_EXPECT(!"a ring"); }
  void line(std::int64_t, std::int64_t, std::int64_t, std::int64_t, Rgb, int) override {
    QUORVAN_EXPECT(!"a line");
  }
  void pixel(std::int64_t x, std::int64_t y, Rgb colour) override {
    QUORVAN_EXPECT(colour == kBlue);
    ++calls;
    painted.emplace(x, y);
  }
};

std::int32_t s16(Input& in) { return static_cast<std::int16_t>(in.byte() | (in.byte() << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const bool paint = in.byte() & 1;
  const std::int32_t width = s16(in), height = s16(in);
  const std::string_view contents = in.rest();
  fuzz::putFile("data/1_1.BMP", contents.data(), contents.size());

  PixelCanvas canvas;
  const FileAccess files(fuzz::scratchDir());
  const PictureRead r = readPicture(files, "data/1_1.BMP", width, height, paint, canvas);
  QUORVAN_EXPECT(fuzz::fileBytes("data/1_1.BMP") == contents);

  // What the header allows.
  const auto* b = reinterpret_cast<const unsigned char*>(contents.data());
  const std::int64_t n = static_cast<std::int64_t>(contents.size());
  bool picture = n >= 54 && b[0] == 'B' && b[1] == 'M';
  std::int64_t offset = 0;
  if (picture) {
    offset = getInt32(b + 10);
    const std::int64_t headerSize = getInt32(b + 14);
    const std::int64_t fileWidth = getInt32(b + 18);
    const unsigned bits = b[28] | (b[29] << 8);
    picture = headerSize >= 40 && bits == 24 && getInt32(b + 30) == 0 && fileWidth > 0 &&
              fileWidth <= MaxPictureWidth && offset >= 14 + headerSize && offset < n;
  }
  if (!picture) {
    QUORVAN_EXPECT(r == PictureRead::NotPicture);
    QUORVAN_EXPECT(canvas.calls == 0);
    return 0;
  }
  QUORVAN_EXPECT(r == PictureRead::Read);
  if (!paint) {
    QUORVAN_EXPECT(canvas.calls == 0);
    return 0;
  }

  // Rows of w pixels from the offset on, bottom row first; a row cut short
  // shows the whole pixels it holds and ends the picture.
  const std::int64_t w = std::clamp(width, 0, MaxPictureWidth);
  const std::int64_t h = std::max(height, 0);
  std::set<std::pair<std::int64_t, std::int64_t>> expected;
  std::size_t expectedCalls = 0;
  if (w > 0) {
    for (std::int64_t y = 0; y < h; ++y) {
      const std::int64_t rowStart = offset + y * w * 3;
      if (rowStart >= n) break;
      const std::int64_t pixels = std::min(w, (n - rowStart) / 3);
      for (std::int64_t x = 0; x < pixels; ++x)
        if (b[rowStart + 3 * x] > 60) {
          expected.emplace(x, h - 1 - y);
          ++expectedCalls;
        }
      if (pixels < w) break;
    }
  }
  QUORVAN_EXPECT(canvas.calls == expectedCalls);
  QUORVAN_EXPECT(canvas.painted == expected);
  for (const auto& [x, y] : canvas.painted) QUORVAN_EXPECT(x >= 0 && x < w && y >= 0 && y < h);
  return 0;
}
