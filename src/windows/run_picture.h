#pragma once
// The whole run as a picture: both lines of every step the laboratory
// recorded, the direct line on the left and the dual one on the right, a
// row of pixels per step (or per several steps), every state in a colour
// of its own, A included. The Diagram window's "Run" view paints through
// here and "Save picture" writes it.
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvan {
class RunRecord;
}

// How the run is laid out: pixels a cell across; down, either pixels a
// step or, for a long run, steps a pixel row, where each cell's colour is
// the mixture of its states' colours over those steps, in proportion, as a
// picture scaled down blends its pixels.
struct RunScale {
  int cellPixels = 1;
  int stepPixels = 1;
  std::int64_t stepsPerPixel = 1;
  bool operator==(const RunScale&) const = default;
};

// Between the two lines.
inline constexpr int kRunGap = 4;
// The longest side of a saved picture: Debian's ImageMagick refuses 16384.
inline constexpr int kMaxRunPictureSide = 16000;

QRgb runColour(std::uint8_t state);
// The colour of a cell that held each state (C, B, A, other) so often.
QRgb runMixture(const std::uint32_t* counts);
// The run's size in pixels at a scale.
QSize runSize(const quorvan::RunRecord& record, const RunScale& scale);
// The part `area` (in the run's pixels) of the run at a scale; outside the
// run, the colour of its surroundings.
QImage runImage(const quorvan::RunRecord& record, const RunScale& scale, const QRect& area);

struct SavedRun {
  QStringList paths;  // what was written, in order
  QString error;      // why not, when a file could not be written
};
// Writes the whole run at one pixel a cell: at one pixel a step when it
// has at most kMaxRunPictureSide steps; a longer run either in several
// pictures of kMaxRunPictureSide steps each (`path` with -01, -02, ...
// before its suffix) or in one picture of that height, several steps a
// row.
SavedRun saveRunPictures(const quorvan::RunRecord& record, const QString& path, bool severalPictures);
