#pragma once
// View 2 > "Warnings in a list": the "Warning" texts in a window of their
// own that waits for nobody, one row each with its number since start, the
// trial of the automatic test it came from and, for the four-point
// analysis, that the test halted on it. The laboratory hands each warning
// here instead of to a box while the item is checked.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "lab/laboratory.h"

class QLabel;
class QTimer;
class QTreeView;

class WarningListWindow : public QWidget {
  Q_OBJECT
 public:
  explicit WarningListWindow(QWidget* parent = nullptr);
  ~WarningListWindow() override;

  // Adds a warning at the end; a hidden list comes up again, without taking
  // the keyboard from the window the user works in.
  void add(const quorvan::WarningNote& note);
  // What the list holds, in order.
  const std::vector<quorvan::WarningNote>& notes() const;
  // Warnings that came after the list was full, counted but not kept.
  std::int64_t dropped() const { return dropped_; }
  QString statusText() const;

  // A list of this many rows still scrolls at once and costs some tens of
  // megabytes; a test at N = 9 that runs for hours can bring millions.
  static constexpr std::size_t kMaxNotes = 100'000;

 public slots:
  void clearList();
  void copyList();

 private:
  class Model;
  void settle();

  Model* model_;
  QTreeView* view_;
  QLabel* status_;
  QTimer* settle_;
  std::int64_t dropped_ = 0;
  // The latest warning the test halted on, kept or not.
  std::int64_t haltNumber_ = 0;
  std::int32_t haltTrial_ = 0;
};
