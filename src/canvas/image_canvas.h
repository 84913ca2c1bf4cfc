#pragma once
// The window's drawing surface: a QImage backing store that the core draws
// on through the Canvas interface, which the surface widget blits on paint
// and the Diagram window shows whole.
//
// The window's canvas always holds the window's area and grows right and
// down to keep whatever is drawn beyond it, so that a line wider than the
// window or a run longer than its height is kept pixel for pixel. Its store
// is reserved once per width for every row the limits allow; rows cost
// memory only once something reaches them, and a growing run never copies
// what it drew before.
//
// Rings and discs are the bulk of a drawing pass (two per cell per step), so
// each shape is rasterised once per (width, height, shape, pen width) into a
// list of horizontal spans and afterwards blitted straight into the image's
// scanlines. Every write is clipped to what the canvas may hold; nothing
// wraps.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

class ImageCanvas final : public quorvan::Canvas {
 public:
  // The main window's client area as designed: what the window's canvas
  // always holds, and what a new drawing starts from.
  static constexpr QSize kWindowArea{1032, 800};
  // How far the window's canvas may grow: a picture of the whole drawing
  // must still open in the common readers (Qt's reads up to 128 MiB by
  // default, Debian's ImageMagick up to 16384 pixels a side). What lies
  // beyond is clipped, and `cutAtLimit` says so.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

  // The window's canvas: the window's area, growing with the drawing.
  ImageCanvas();
  // A canvas of a fixed size that clips everything beyond it.
  explicit ImageCanvas(QSize size);
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  void fillRect(const quorvan::Box& box, quorvan::Rgb colour) override;
  void disc(const quorvan::Box& box, quorvan::Rgb colour) override;
  void ring(const quorvan::Box& box, quorvan::Rgb colour, int penWidth) override;
  void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, quorvan::Rgb colour,
            int penWidth) override;
  void pixel(std::int64_t x, std::int64_t y, quorvan::Rgb colour) override;
  // A new drawing begins: what was kept beyond the window's area goes.
  void windowCleared() override;

  // Back to the window's area, filled with the button face, as at start.
  void clear();

  // The drawing at its present size, as a live read-only view: it shows
  // later drawing too. A copy of it stays valid whatever the canvas does,
  // but follows the drawing only until the canvas grows or starts afresh;
  // take `copy()` for a picture that keeps still.
  const QImage& image() const { return view_; }
  QSize size() const { return size_; }
  // Whether something fell beyond the canvas's limits since the drawing
  // began (a fixed canvas clips as a matter of course and never says so).
  bool cutAtLimit() const { return cut_; }
  // The region written since the last call, in image coordinates.
  QRect takeDirty();
  std::size_t cachedSprites() const { return sprites_.size(); }

  // Largest box side still rendered through the sprite cache.
  static constexpr std::int64_t kMaxSpriteSide = 512;
  // Beyond this side QPainter's fixed-point rasteriser is no longer exact;
  // such shapes are scan-converted here, row by visible row.
  static constexpr std::int64_t kMaxPainterSide = 16384;

 private:
  struct Span {
    std::int16_t y, x0, x1;  // x1 outside
  };
  struct Sprite {
    std::vector<Span> spans;
  };
  enum class Shape : std::uint8_t { Disc, Ring };

  ImageCanvas(QSize base, bool grows);

  void shape(const quorvan::Box& box, quorvan::Rgb colour, Shape kind, int penWidth);
  const Sprite& sprite(int w, int h, Shape kind, int penWidth);
  void paintDirect(const quorvan::Box& box, quorvan::Rgb colour, Shape kind, int penWidth);
  void scanConvert(const quorvan::Box& box, quorvan::Rgb colour, Shape kind, int penWidth);
  void hspan(std::int64_t y, std::int64_t x0, std::int64_t x1, QRgb value);
  void fill(const QRect& r, QRgb value);
  // Grows the canvas, where it may, to hold the box, then clips the box to
  // what it holds; false when nothing is left.
  bool reach(const quorvan::Box& box, QRect& out);
  void growTo(std::int64_t right, std::int64_t bottom);
  // Takes a store that holds at least `size`, keeping what was drawn.
  bool reserve(QSize size);
  void resize(QSize size);
  QRect area() const { return QRect(QPoint(0, 0), size_); }
  // Every write notes what it covered: it is to be repainted, and it may
  // no longer be of one colour.
  void markDirty(const QRect& r) {
    dirty_ |= r;
    if (plain_.intersects(r)) plain_ = QRect();
  }

  QSize base_;
  bool grows_;
  // Every pixel lives in the store; the canvas holds its top-left `size_`
  // and `view_` shows exactly that. Pixels of the store outside `size_` mean
  // nothing until the canvas grows over them and fills them.
  std::shared_ptr<QImage> store_;
  QSize size_;
  QImage view_;
  QRect dirty_;
  // A part known to hold `plainColour_` alone: the last fill, until anything
  // else is drawn over it. Every new line of a run begins with a fill of the
  // window's area, which the automatic test repeats at every trial over an
  // area that nothing has touched since: that fill then writes nothing and
  // asks for no repaint.
  QRect plain_;
  QRgb plainColour_ = 0;
  bool cut_ = false;
  std::unordered_map<std::uint64_t, Sprite> sprites_;
};
