#pragma once
// The Diagram window's "Run" view: the run the laboratory records, both
// lines of every step, at one pixel a cell and a step or more, however long
// the run; "Fit" shows all of it, a long run several steps to a pixel row,
// their colours mixed.
// It paints only what is exposed, from the record, so its cost follows the
// window's size, not the run's length.
#include <QAbstractScrollArea>
#include <cstdint>

#include "windows/run_picture.h"

namespace quorvan {
class RunRecord;
}

class RunView : public QAbstractScrollArea {
 public:
  enum class Fit { None, Whole, Width };
  static constexpr int kMaxPixels = 32;  // the most pixels a cell or a step takes

  RunView(const quorvan::RunRecord& record, QWidget* parent = nullptr);

  const RunScale& scale() const { return scale_; }
  Fit fit() const { return fit_; }
  void setFit(Fit fit);
  void actualSize();  // a pixel a cell and a step
  void zoomIn();
  void zoomOut();
  // Takes what the record holds now: lays the run out again when it grew,
  // repaints what changed and, when asked, scrolls to its newest step.
  void refresh(bool followRun);
  // The steps in view, first and last (record rows), or -1, -1.
  std::pair<std::int64_t, std::int64_t> rowsInView() const;
  QString scaleText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void setScale(const RunScale& scale);
  void layoutRun();
  RunScale fitting() const;

  const quorvan::RunRecord& record_;
  RunScale scale_;
  Fit fit_ = Fit::Whole;
  std::int64_t shownRows_ = 0;
  std::uint64_t shownGeneration_ = 0;
  int shownCells_ = -1;
};
