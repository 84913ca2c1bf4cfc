/*
 * Paints the atlas into a white GreyImage and encodes the result as a BMP. Painter wraps the image
 * with clipped pixel writes, rectangle fills and outlines, and text set in one of two bitmap fonts
 * taken from the included table. drawAtlasChart calls drawAxes, then drawCell for each cell, then
 * drawLegend, so the legend's white box is painted last over the empty lower-left triangle. Each
 * cell's look is chosen by its outside and ambiguous flags, in that priority.
 */
#include "lab/atlas_chart.h"

#include <algorithm>

#include "render/bmp.h"

namespace quorvan {
namespace {

// Each glyph's bitmap is placed at the pen position plus left, and top rows above the baseline.
// advance is how far the pen then moves.
struct Glyph {
  int advance, left, top, width, height;
  std::vector<std::uint32_t> rows;  // bit x of a row is pixel x from the left
};

struct BitmapFont {
  int pixels, ascent, descent;
  std::vector<Glyph> glyphs;  // characters 32..126
  const Glyph& of(char c) const {
    // Characters outside 32..126, including negative values of a signed char, are drawn as '?'.
    const int i = c >= 32 && c <= 126 ? c - 32 : '?' - 32;
    return glyphs[static_cast<std::size_t>(i)];
  }
  // Ascent plus descent is the line pitch used by both centring and wrapping.
  int height() const { return ascent + descent; }
  int width(const std::string& text) const {
    int w = 0;
    for (char c : text) w += of(c).advance;
    return w;
  }
};

const BitmapFont kFonts[] = {
#include "lab/atlas_font.inc"
};
const BitmapFont& kSmall = kFonts[0];  // 11 pixels
const BitmapFont& kLarge = kFonts[1];  // 13 pixels

constexpr int kCodes = (kAtlasMaxCode + 1) / 2;  // 1, 3, ..., 39
// The grid spans 20 * 46 = 920 pixels across, from x 70 to 990, and 20 * 42 = 840 pixels down,
// from y 64 to 904. Both fit inside the 1000 x 920 image.
constexpr int kLeft = 70, kTop = 64;             // the grid's corner
constexpr int kCellW = 46, kCellH = 42;
constexpr std::uint8_t kBlack = 0, kGrey = 160, kWhite = 255, kFace = 240;

struct Rect {
  int x, y, w, h;
};

enum class Align { Left, Centre, Right };

class Painter {
 public:
  explicit Painter(GreyImage& image) : image_(image) {}

  // Writes outside the image are dropped, so callers may draw partly off the edge.
  void set(int x, int y, std::uint8_t grey) {
    if (x >= 0 && y >= 0 && x < image_.width && y < image_.height)
      image_.pixels[static_cast<std::size_t>(y) * image_.width + x] = grey;
  }
  void fill(const Rect& r, std::uint8_t grey) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) set(x, y, grey);
  }
  void outline(const Rect& r, std::uint8_t grey) {
    // The top and bottom rows are drawn first, then the left and right columns, so each corner
    // pixel is written twice.
    for (int x = r.x; x < r.x + r.w; ++x) set(x, r.y, grey), set(x, r.y + r.h - 1, grey);
    for (int y = r.y; y < r.y + r.h; ++y) set(r.x, y, grey), set(r.x + r.w - 1, y, grey);
  }
  // The text's lines ('\n' ends one; with `wrap`, words that do not fit the
  // width begin another) centred on the rectangle's height, or from its top.
  void text(const Rect& r, const std::string& text, const BitmapFont& font, std::uint8_t grey, Align align,
            bool wrap = false, bool fromTop = false) {
    // A width of 0 tells layOut not to wrap and to split only at '\n'.
    const std::vector<std::string> lines = layOut(text, font, wrap ? r.w : 0);
    const int total = static_cast<int>(lines.size()) * font.height();
    // The block of lines is centred as a whole. Integer division puts any odd leftover pixel below
    // the text.
    int y = fromTop ? r.y : r.y + (r.h - total) / 2;
    for (const std::string& line : lines) {
      const int w = font.width(line);
      int x = align == Align::Left ? r.x : align == Align::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
      for (char c : line) {
        // Each line's baseline sits ascent pixels below the top of the line.
        glyph(font.of(c), x, y + font.ascent, grey);
        x += font.of(c).advance;
      }
      y += font.height();
    }
  }

 private:
  void glyph(const Glyph& g, int x, int baseline, std::uint8_t grey) {
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col)
        if ((g.rows[static_cast<std::size_t>(row)] >> col) & 1u) set(x + g.left + col, baseline - g.top + row, grey);
  }
  static std::vector<std::string> layOut(const std::string& text, const BitmapFont& font, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string paragraph = text.substr(start, end - start);
      if (width <= 0) {
        lines.push_back(paragraph);
      } else {
        std::string line, word;
        // Running i up to the paragraph's size treats the end like a space, which flushes the last
        // word.
        for (std::size_t i = 0; i <= paragraph.size(); ++i) {
          if (i < paragraph.size() && paragraph[i] != ' ') {
            word += paragraph[i];
            continue;
          }
          std::string joined = line;
          if (!joined.empty()) joined.push_back(' ');
          joined.append(word);
          // A word is moved to a new line only if the current line already holds something. A
          // single word wider than the width therefore stays on a line of its own.
          if (!line.empty() && font.width(joined) > width) {
            lines.push_back(line);
            line = word;
          } else {
            line = joined;
          }
          word.clear();
        }
        lines.push_back(line);
      }
      // A text that ends with '\n' yields one more, empty line.
      if (end >= text.size()) break;
      start = end + 1;
    }
    return lines;
  }

  GreyImage& image_;
};

// Pieces of text one after another (GCC 12 warns wrongly of overlapping
// copies in a chain of string additions).
std::string joined(std::initializer_list<std::string> parts) {
  std::string s;
  for (const std::string& part : parts) s.append(part);
  return s;
}

// For example, column 2 and row 1 give the box at x 70 + 92 = 162 and y 64 + 42 = 106, sized 46 x
// 42.
Rect cellRect(int column, int row) { return {kLeft + column * kCellW, kTop + row * kCellH, kCellW, kCellH}; }

void drawAxes(Painter& p) {
  p.text({kLeft, 8, kCodes * kCellW, 20}, "left mask code", kLarge, kBlack, Align::Centre);
  for (int c = 0; c < kCodes; ++c)
    p.text({kLeft + c * kCellW, 36, kCellW, 24}, std::to_string(2 * c + 1), kLarge, kBlack, Align::Centre);
  for (int r = 0; r < kCodes; ++r)
    p.text({24, kTop + r * kCellH, kLeft - 30, kCellH}, std::to_string(2 * r + 1), kLarge, kBlack, Align::Right);
  // "right mask code" reads upwards along the left edge: drawn flat, then
  // turned a quarter to the left about the middle of the rows.
  GreyImage flat{300, 20, std::vector<std::uint8_t>(300 * 20, kWhite)};
  Painter f(flat);
  f.text({0, 0, 300, 20}, "right mask code", kLarge, kBlack, Align::Centre);
  const int cx = 14, cy = kTop + kCodes * kCellH / 2;
  for (int v = 0; v < flat.height; ++v)
    for (int u = 0; u < flat.width; ++u)
      if (flat.at(u, v) != kWhite) p.set(cx + v - 10, cy - (u - 150), flat.at(u, v));
}

void drawCell(Painter& p, const AtlasCell& cell) {
  // The left code picks the column and the right code the row. For example, 7:3 lands in column 3,
  // row 1. The check below skips codes that fall off the grid.
  const int column = (cell.left - 1) / 2, row = (cell.right - 1) / 2;
  if (column < 0 || column >= kCodes || row < 0 || row >= kCodes) return;
  const Rect box = cellRect(column, row);
  // outside is tested before ambiguous, so a cell with both flags set is drawn as outside.
  if (cell.outside) {
    p.fill(box, kFace);
    p.text(box, joined({"N", std::to_string(cell.pointCount)}), kSmall, kBlack, Align::Centre);
  } else if (cell.ambiguous) {
    p.fill(box, kBlack);
    p.text(box, joined({std::to_string(cell.firstAmbiguousTrial), "\n", std::to_string(cell.table1Rows)}), kSmall, kWhite,
           Align::Centre);
  } else {
    p.fill(box, kGrey);
    p.text(box, joined({std::to_string(cell.pointCount), "\n", std::to_string(cell.table1Rows)}), kSmall, kBlack,
           Align::Centre);
  }
  // The white outline goes on after the fill so that neighbouring cells stay visibly apart.
  p.outline(box, kWhite);
}

// The legend lies in the empty lower-left triangle.
void drawLegend(Painter& p, int trials) {
  // The legend runs from x 80 to 550 and from y 568 to 872. Those are rows 12..19 and columns
  // 0..10, where each row exceeds its column, so the box covers only cells the chart leaves empty.
  const Rect legend{kLeft + 10, kTop + 12 * kCellH, 470, 7 * kCellH + 10};
  p.fill(legend, kWhite);
  p.outline(legend, kBlack);
  const Rect black{legend.x + 14, legend.y + 14, kCellW, kCellH};
  const Rect grey{legend.x + 14, legend.y + 28 + kCellH, kCellW, kCellH};
  const Rect face{legend.x + 14, legend.y + 42 + 2 * kCellH, kCellW, kCellH};
  p.fill(black, kBlack);
  p.fill(grey, kGrey);
  p.fill(face, kFace);
  // This gives textLeft = 80 + 14 + 46 + 14 = 154 and textWidth = 80 + 470 - 154 - 8 = 388.
  const int textLeft = black.x + black.w + 14, textWidth = legend.x + legend.w - textLeft - 8;
  const auto explain = [&](const Rect& swatch, const std::string& text) {
    p.text({textLeft, swatch.y, textWidth, kCellH}, text, kLarge, kBlack, Align::Left, true);
  };
  explain(black, "incorrect: an ambiguity arose; first the trial that found it, then the rows of table 1");
  explain(grey, joined({"correct: no ambiguity in ", std::to_string(trials), " trials; first N, then the rows of table 1"}));
  explain(face, "outside the analysis: the mask gives more than nine points");
  // This paragraph is laid out from its top, just below the last swatch, rather than centred in
  // its box.
  p.text({legend.x + 14, face.y + face.h + 10, legend.w - 28, 3 * kCellH},
         "Bit d-1 of a code is the mask box of distance d. Each cell is the automatic test from start-up with "
         "that mask, \">>\" order and the default parameters (quorvan-lab atlas).",
         kLarge, kBlack, Align::Left, true, true);
}

}  // namespace

GreyImage drawAtlasChart(const std::vector<AtlasCell>& cells, int trials) {
  GreyImage image{kAtlasChartWidth, kAtlasChartHeight,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasChartWidth) * kAtlasChartHeight, kWhite)};
  Painter p(image);
  drawAxes(p);
  for (const AtlasCell& cell : cells) drawCell(p, cell);
  drawLegend(p, trials);
  return image;
}

std::vector<unsigned char> atlasChartFile(const std::vector<AtlasCell>& cells, int trials) {
  const GreyImage image = drawAtlasChart(cells, trials);
  return encodeGreyBmp(image.width, image.height, image.pixels);
}

}  // namespace quorvan
