// The window's own canvas code draws the headless pictures, so a picture
// and the window's diagram are the same pixels.
#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "canvas/image_canvas.h"
#include "cli/pictures.h"
#include "files/file_access.h"

namespace quorvan {
namespace {

// Every trial of the automatic test begins with the window clear, a fill of
// the whole diagram, and with "Not Draw" on draws nothing else: a fill of an
// area that already holds nothing but that colour is skipped, which keeps a
// script with pictures as fast as one without.
class ImagePictureCanvas final : public PictureCanvas, public Canvas {
 public:
  Canvas& canvas() override { return *this; }

  void fillRect(const Box& box, Rgb colour) override {
    // The most of the box the canvas could ever hold; only a box that the
    // uniform area covers within those bounds may be skipped.
    const Box b = clipped(box, ImageCanvas::kMaxSide, ImageCanvas::kMaxSide);
    if (b.left >= b.right || b.top >= b.bottom) return;
    if (uniform_ && colour == uniformColour_ && b.left >= uniformArea_.left && b.top >= uniformArea_.top &&
        b.right <= uniformArea_.right && b.bottom <= uniformArea_.bottom)
      return;
    image_.fillRect(box, colour);
    uniform_ = true;
    uniformArea_ = held(box);
    uniformColour_ = colour;
  }
  void disc(const Box& box, Rgb colour) override {
    uniform_ = false;
    image_.disc(box, colour);
  }
  void ring(const Box& box, Rgb colour, int penWidth) override {
    uniform_ = false;
    image_.ring(box, colour, penWidth);
  }
  void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb colour,
            int penWidth) override {
    uniform_ = false;
    image_.line(x0, y0, x1, y1, colour, penWidth);
  }
  void pixel(std::int64_t x, std::int64_t y, Rgb colour) override {
    uniform_ = false;
    image_.pixel(x, y, colour);
  }
  void windowCleared() override {
    image_.windowCleared();
    // What the canvas still holds is as it was.
    uniformArea_ = held(uniformArea_);
  }

  bool writePng(const std::string& path, std::string& error) override {
    // Encode in memory and write the bytes ourselves: the path stays the
    // exact bytes the user gave, whatever their encoding.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image_.image())) {
      error = writer.errorString().toStdString();
      return false;
    }
    // Whole or not at all, and never into a FIFO or a device, which would
    // keep the script waiting.
    AtomicFile file;
    return file.open(path, error) && file.write(png.constData(), static_cast<std::size_t>(png.size())) &&
           file.commit(error);
  }

 private:
  static Box clipped(const Box& b, std::int64_t width, std::int64_t height) {
    return {std::max<std::int64_t>(b.left, 0), std::max<std::int64_t>(b.top, 0),
            std::min<std::int64_t>(b.right, width), std::min<std::int64_t>(b.bottom, height)};
  }
  // The part of a box the canvas holds now.
  Box held(const Box& b) const { return clipped(b, image_.size().width(), image_.size().height()); }

  ImageCanvas image_;
  // An area known to hold `uniformColour_` only, while `uniform_`.
  bool uniform_ = false;
  Box uniformArea_;
  Rgb uniformColour_;
};

}  // namespace

std::unique_ptr<PictureCanvas> makePictureCanvas() { return std::make_unique<ImagePictureCanvas>(); }

}  // namespace quorvan
