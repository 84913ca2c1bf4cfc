/*
 * Shows a run record in a scroll area and paints only the exposed rectangle, asking runImage for
 * that area shifted by the scroll bar values. The current RunScale and the fit mode decide the
 * layout. setFit, zoomIn, zoomOut and actualSize all go through setScale, which lays out the
 * scroll ranges from runSize and keeps the middle step in the middle. refresh compares the
 * record's row count, generation and cell count with what was last shown, so it has to be called
 * after the record changes. It repaints everything after a rewrite or a change of scale, and
 * otherwise only from the last shown step down.
 */
#include "windows/run_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "engine/run_record.h"

RunView::RunView(const quorvan::RunRecord& record, QWidget* parent)
    : QAbstractScrollArea(parent), record_(record) {
  setObjectName("RunView");
  viewport()->setObjectName("RunViewport");
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
}

// The largest whole scale that shows the whole run (Fit) or its whole width
// (Fit width), never below a pixel a cell. A run taller than the view is
// fitted by putting several steps on a pixel row.
RunScale RunView::fitting() const {
  // The viewport's room with no scroll bars, so that a fitted run that needs no scroll bar gets
  // all of it.
  const QSize room = maximumViewportSize();
  const int cells = std::max(record_.cells(), 1);
  const std::int64_t rows = std::max<std::int64_t>(record_.rows(), 1);
  // Both lines sit side by side with kRunGap between them, so each cell gets the width less the
  // gap over twice the cells: 804 pixels and 100 cells give (804 - 4) / 200 = 4.
  const auto across = [&](int width) { return std::clamp((width - kRunGap) / (2 * cells), 1, kMaxPixels); };
  RunScale s;
  if (fit_ == Fit::Width) {
    int cp = across(room.width());
    // A run taller than the view brings a vertical scroll bar that takes width, so the scale is
    // measured again without that width.
    if (rows * cp > room.height()) cp = across(room.width() - verticalScrollBar()->sizeHint().width());
    s.cellPixels = s.stepPixels = cp;
    return s;
  }
  const int height = std::max(room.height(), 1);
  // A run that fits at one pixel a step or more takes the smaller of what the width and the height
  // allow: 100 rows in 400 pixels allow 4 a step.
  if (rows <= height) {
    s.cellPixels = s.stepPixels =
        std::min(across(room.width()), std::clamp(int(height / rows), 1, kMaxPixels));
    return s;
  }
  s.cellPixels = across(room.width());
  // A rounded-up division, so the rows never outgrow the view: 1000 rows in 300 pixels give (1000
  // + 299) / 300 = 4 steps a row, 250 rows.
  s.stepsPerPixel = (rows + height - 1) / height;
  return s;
}

void RunView::setFit(Fit fit) {
  fit_ = fit;
  // Fit::None keeps the scale as it is.
  if (fit != Fit::None) setScale(fitting());
}

void RunView::actualSize() {
  fit_ = Fit::None;
  setScale(RunScale{});
}

void RunView::zoomIn() {
  RunScale s = scale_;
  // Zooming in first undoes mixing by halving the steps a row (5, 2, 1); only at one step a row do
  // the pixels double, up to kMaxPixels.
  if (s.stepsPerPixel > 1) {
    s.stepsPerPixel /= 2;
  } else {
    s.stepPixels = std::min(s.stepPixels * 2, kMaxPixels);
    s.cellPixels = std::min(s.cellPixels * 2, kMaxPixels);
  }
  fit_ = Fit::None;
  setScale(s);
}

void RunView::zoomOut() {
  RunScale s = scale_;
  if (s.stepPixels > 1) {
    s.stepPixels /= 2;
    s.cellPixels = std::max(s.cellPixels / 2, 1);
  } else {
    // At one pixel a step, zooming out mixes twice as many steps a row, but never more steps than
    // the run holds.
    s.stepsPerPixel = std::min(s.stepsPerPixel * 2, std::max<std::int64_t>(record_.rows(), 1));
  }
  fit_ = Fit::None;
  setScale(s);
}

// A new scale keeps the step in the middle of the view in the middle.
void RunView::setScale(const RunScale& scale) {
  // Read before the scale changes, since rowsInView measures with the old scale.
  const auto [first, last] = rowsInView();
  const std::int64_t middle = first < 0 ? 0 : (first + last) / 2;
  scale_ = scale;
  layoutRun();
  // The middle step's pixel row at the new scale; subtracting half the viewport puts it in the
  // middle. layoutRun has to run first, because setValue clamps to the new range.
  const std::int64_t y =
      scale_.stepsPerPixel > 1 ? middle / scale_.stepsPerPixel : middle * scale_.stepPixels;
  verticalScrollBar()->setValue(int(std::min<std::int64_t>(y - viewport()->height() / 2, INT32_MAX)));
  viewport()->update();
}

void RunView::layoutRun() {
  const QSize size = runSize(record_, scale_);
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // A range is the run's size less the viewport's, never below zero.
  h->setRange(0, std::max(0, size.width() - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(16);
  v->setRange(0, std::max(0, size.height() - viewport()->height()));
  v->setPageStep(viewport()->height());
  v->setSingleStep(16);
}

void RunView::refresh(bool followRun) {
  const std::int64_t rows = record_.rows();
  // A new generation or a new cell count means rows already painted may have changed.
  const bool rewritten = record_.generation() != shownGeneration_ || record_.cells() != shownCells_;
  if (rewritten || rows != shownRows_) {
    const RunScale before = scale_;
    if (fit_ != Fit::None) scale_ = fitting();
    layoutRun();
    // A new scale, a rewritten record or a record that lost rows can change any pixel, so the
    // whole viewport is repainted.
    if (rewritten || !(scale_ == before) || rows < shownRows_) {
      viewport()->update();
    } else {
      // Only the new steps: from the pixel row of the last one shown on.
      const std::int64_t from = std::max<std::int64_t>(shownRows_ - 1, 0);
      // Starting at the last shown step, not the first new one, repaints a mixed row that new
      // steps join. With 4 steps a row and 10 rows shown, from is 9 and y is 2: pixel row 2 holds
      // steps 8 to 11.
      const std::int64_t y =
          scale_.stepsPerPixel > 1 ? from / scale_.stepsPerPixel : from * scale_.stepPixels;
      // Clamped to the viewport, so a start above it repaints the whole view and a start below it
      // repaints nothing.
      const int top =
          int(std::clamp<std::int64_t>(y - verticalScrollBar()->value(), 0, viewport()->height()));
      viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
    }
    shownRows_ = rows;
    shownGeneration_ = record_.generation();
    shownCells_ = record_.cells();
  }
  if (followRun) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

std::pair<std::int64_t, std::int64_t> RunView::rowsInView() const {
  const std::int64_t rows = record_.rows();
  // {-1, -1} when the record is empty or the view lies below the run.
  if (rows == 0) return {-1, -1};
  const std::int64_t height = runSize(record_, scale_).height();
  const std::int64_t top = verticalScrollBar()->value();
  const std::int64_t bottom = std::min<std::int64_t>(top + viewport()->height(), height) - 1;
  if (bottom < top) return {-1, -1};
  if (scale_.stepsPerPixel > 1)
    return {top * scale_.stepsPerPixel, std::min(rows, (bottom + 1) * scale_.stepsPerPixel) - 1};
  return {top / scale_.stepPixels, std::min(rows - 1, bottom / scale_.stepPixels)};
}

QString RunView::scaleText() const {
  const QString across =
      scale_.cellPixels == 1 ? "1 pixel a cell" : QString("%1 pixels a cell").arg(scale_.cellPixels);
  if (scale_.stepsPerPixel > 1)
    return across + QString(", %1 steps a pixel row, their colours mixed").arg(scale_.stepsPerPixel);
  return across +
         (scale_.stepPixels == 1 ? ", 1 pixel a step" : QString(", %1 pixels a step").arg(scale_.stepPixels));
}

void RunView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect exposed = event->rect();
  const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // The exposed rectangle, moved by the scroll offsets, is the area in the run's pixels.
  p.drawImage(exposed.topLeft(), runImage(record_, scale_, exposed.translated(offset)));
}

void RunView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A fitted scale follows the new size; the ranges and page steps follow the viewport in every
  // case.
  if (fit_ != Fit::None) scale_ = fitting();
  layoutRun();
  viewport()->update();
}

// Moves the pixels already painted, so that only the newly uncovered strip is painted again.
void RunView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }
