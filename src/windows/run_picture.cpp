/*
 * Turns a recorded run into pixels. Each step is a pixel row, or one pixel row sums several steps,
 * with the first line's cells on the left, a dark gap, then the second line's cells. A cell's
 * colour mixes its states' colours by how often each state occurred over the row's steps. runSize
 * gives the whole picture's size for a scale. runImage paints any rectangle of it, so a view can
 * ask for only the part in view. saveRunPictures writes the whole run at 1:1 as one picture, a
 * reduced one, or numbered slices.
 */
#include "windows/run_picture.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/run_record.h"
#include "windows/save_picture.h"

namespace {

// Around the run, as around the drawing in the canvas view.
constexpr QRgb kOutside = qRgb(96, 96, 96);
constexpr QRgb kGap = qRgb(48, 48, 48);

}  // namespace

// C red and B blue as the diagram draws them; A, which the diagram leaves
// in the background's colour, a pale sand that still shows against white
// and grey; any other value black.
QRgb runColour(std::uint8_t state) {
  switch (state) {
    case 0: return qRgb(220, 0, 0);
    case 1: return qRgb(0, 70, 220);
    case 2: return qRgb(245, 228, 170);
    default: return qRgb(0, 0, 0);
  }
}

QRgb runMixture(const std::uint32_t* counts) {
  std::uint64_t n = 0, r = 0, g = 0, b = 0;
  for (std::uint8_t state = 0; state < 4; ++state) {
    const QRgb c = runColour(state);
    n += counts[state];
    r += std::uint64_t{counts[state]} * qRed(c);
    g += std::uint64_t{counts[state]} * qGreen(c);
    b += std::uint64_t{counts[state]} * qBlue(c);
  }
  if (n == 0) return kOutside;
  // Each channel is a count-weighted average rounded to nearest: 3 of state 0 and 1 of state 1
  // give (662/4, 72/4, 222/4) = (165, 18, 55). With no counts at all, the cell is drawn in the
  // colour outside the run.
  return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
}

QSize runSize(const quorvan::RunRecord& record, const RunScale& scale) {
  const std::int64_t rows = record.rows();
  // When several steps share a row the count rounds up, so 10 steps at 3 a pixel give 4 pixel
  // rows; otherwise each step is stepPixels rows tall.
  const std::int64_t height = scale.stepsPerPixel > 1 ? (rows + scale.stepsPerPixel - 1) / scale.stepsPerPixel
                                                      : rows * scale.stepPixels;
  return QSize(2 * record.cells() * scale.cellPixels + kRunGap,
               int(std::min<std::int64_t>(height, INT32_MAX)));
}

QImage runImage(const quorvan::RunRecord& record, const RunScale& scale, const QRect& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  if (area.isEmpty()) return image;
  const int cells = record.cells();
  const int lineWidth = cells * scale.cellPixels;
  const int width = 2 * lineWidth + kRunGap;
  const std::int64_t height = runSize(record, scale).height();
  // Four state counts per cell for both lines, the first line's cells first, in the same order
  // that colours uses.
  std::vector<std::uint32_t> counts(8 * std::size_t(cells));
  std::vector<QRgb> colours(2 * std::size_t(cells));
  std::vector<QRgb> line(std::size_t(area.width()));
  const auto colourAt = [&](std::int64_t x) {
    if (x < 0 || x >= width) return kOutside;
    if (x < lineWidth) return colours[std::size_t(x / scale.cellPixels)];
    if (x < lineWidth + kRunGap) return kGap;
    return colours[std::size_t(cells + (x - lineWidth - kRunGap) / scale.cellPixels)];
  };
  std::int64_t shown = -1;  // the first step `line` shows
  for (int y = 0; y < area.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::int64_t py = std::int64_t{area.top()} + y;
    if (py < 0 || py >= height) {
      std::fill(out, out + area.width(), kOutside);
      continue;
    }
    const std::int64_t from = scale.stepsPerPixel > 1 ? py * scale.stepsPerPixel : py / scale.stepPixels;
    // Pixel rows that map to the same step (stepPixels above 1) reuse the line built for the first
    // of them.
    if (from != shown) {
      std::fill(counts.begin(), counts.end(), 0);
      record.tally(from, from + std::max<std::int64_t>(scale.stepsPerPixel, 1), counts.data());
      for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = runMixture(&counts[4 * i]);
      for (int x = 0; x < area.width(); ++x) line[std::size_t(x)] = colourAt(std::int64_t{area.left()} + x);
      shown = from;
    }
    std::memcpy(out, line.data(), line.size() * sizeof(QRgb));
  }
  return image;
}

SavedRun saveRunPictures(const quorvan::RunRecord& record, const QString& path, bool severalPictures) {
  SavedRun saved;
  const std::int64_t rows = record.rows();
  if (rows == 0) {
    saved.error = "The Run view has recorded nothing yet.";
    return saved;
  }
  const int width = runSize(record, RunScale{}).width();
  const auto write = [&](const QImage& image, const QString& to) {
    QString error;
    if (!writePicture(image, to, error)) {
      saved.error = error;
      return false;
    }
    saved.paths << to;
    return true;
  };
  if (rows <= kMaxRunPictureSide) {
    write(runImage(record, RunScale{}, QRect(0, 0, width, int(rows))), path);
    return saved;
  }
  if (!severalPictures) {
    RunScale scale;
    // The fewest steps a row that keep the height within the maximum: a run of twice the maximum
    // plus one needs 3.
    scale.stepsPerPixel = (rows + kMaxRunPictureSide - 1) / kMaxRunPictureSide;
    write(runImage(record, scale, QRect(QPoint(0, 0), runSize(record, scale))), path);
    return saved;
  }
  const QFileInfo info(path);
  const QString base = info.dir().filePath(info.completeBaseName());
  const QString suffix = info.suffix().isEmpty() ? QString("png") : info.suffix();
  const std::int64_t parts = (rows + kMaxRunPictureSide - 1) / kMaxRunPictureSide;
  const int digits = int(QString::number(parts).size());
  for (std::int64_t i = 0; i < parts; ++i) {
    const std::int64_t first = i * kMaxRunPictureSide;
    const QRect area(0, int(first), width, int(std::min<std::int64_t>(kMaxRunPictureSide, rows - first)));
    // Slices are numbered from 1 and zero-padded to the width of the slice count, so with 12
    // slices run.png becomes run-01.png to run-12.png, which sort in order.
    const QString name = QString("%1-%2.%3").arg(base).arg(i + 1, digits, 10, QChar('0')).arg(suffix);
    // A failed slice stops the rest; its error stays in saved.error, and the paths written so far
    // stay in saved.paths.
    if (!write(runImage(record, RunScale{}, area), name)) break;
  }
  return saved;
}
