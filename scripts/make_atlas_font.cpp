// Writes the bitmap font of the atlas chart, src/lab/atlas_font.inc: the
// printable ASCII characters of DejaVu Sans at 11 and 13 pixels, drawn
// without smoothing, one bit a pixel. The chart draws its text from this
// table, so that it needs no toolkit and every build draws the same pixels.
//
//   cmake --build --preset release --target make_atlas_font &&
//   QT_QPA_PLATFORM=offscreen build/release/bin/make_atlas_font > src/lab/atlas_font.inc
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

void writeFont(int pixels) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics m(font);
  std::printf("// DejaVu Sans, %d pixels: ascent, descent, then per character (32..126) its\n"
              "// advance, the glyph's left and top (from the baseline, up), width, height\n"
              "// and rows (bit x of a row is pixel x from the left).\n",
              pixels);
  std::printf("{%d, %d, %d, {\n", pixels, m.ascent(), m.descent());
  for (int c = 32; c <= 126; ++c) {
    const QChar ch(c);
    const int size = 3 * pixels;
    QImage img(size, size, QImage::Format_Grayscale8);
    img.fill(255);
    const int originX = pixels, baseline = 2 * pixels;
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::TextAntialiasing, false);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(originX, baseline, QString(ch));
    }
    int left = size, right = -1, top = size, bottom = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (qGray(img.pixel(x, y)) < 128) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    const int width = right >= left ? right - left + 1 : 0, height = bottom >= top ? bottom - top + 1 : 0;
    std::printf("  {%d, %d, %d, %d, %d, {", m.horizontalAdvance(ch), width ? left - originX : 0,
                height ? baseline - top : 0, width, height);
    for (int y = 0; y < height; ++y) {
      unsigned row = 0;
      for (int x = 0; x < width; ++x)
        if (qGray(img.pixel(left + x, top + y)) < 128) row |= 1u << x;
      std::printf("%s0x%x", y ? ", " : "", row);
    }
    std::printf("}},  // '%s'\n", c == '\\' ? "\\\\" : c == '\'' ? "\\'" : QString(ch).toLatin1().constData());
  }
  std::printf("}},\n");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::printf("// Made by scripts/make_atlas_font.cpp; do not edit.\n");
  writeFont(11);
  writeFont(13);
  return 0;
}
