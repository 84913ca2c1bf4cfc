#pragma once
// View -> "Diagram": the whole drawing in a window of its own, beside the
// main window and not modal. It scrolls and zooms over the canvas (fit,
// 1:1, steps), follows the run as it is drawn and saves the drawing as a
// picture. It only reads the canvas; the main window tells it what was
// drawn, and it repaints that once every refresh period, so a run on the
// 1 ms timer goes on at its pace.
//
// Its "Run" item shows, instead of the canvas, the run the laboratory
// records while that item is checked: both lines of every step, whatever
// the drawing switches draw (RunView). The same commands fit, zoom, follow
// and save whichever of the two is shown.
#include <QMainWindow>
#include <QRect>
#include <functional>

class ImageCanvas;
class QAbstractScrollArea;
class QAction;
class QLabel;
class QStackedWidget;
class QTimer;
class RunView;

namespace quorvan {
class RunRecord;
}

class DiagramWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `runState` gives the run's part of the status line ("Step 120", and,
  // when asked about the drawing, why nothing is drawn when that is so: the
  // Run view shows the run whatever is drawn); `directory` is where
  // pictures are offered first.
  DiagramWindow(const ImageCanvas& canvas, const quorvan::RunRecord& record,
                std::function<QString(bool drawing)> runState, QString directory, QWidget* parent = nullptr);
  ~DiagramWindow() override;

  // What the canvas wrote since the last call, in drawing coordinates.
  void showDrawn(const QRect& drawn);
  // Brings the view and the status line up to date at once (the refresh
  // timer does this while the window is shown).
  void refresh();

  // Zoom is 2^(step/4): step 0 is 1:1, -4 is one half. A fitting zoom
  // follows the drawing's size and the window's.
  enum class Fit { None, Whole, Width };
  double zoom() const;
  Fit fit() const;
  // The part of the drawing in view, in drawing coordinates.
  QRect visiblePart() const;
  QAbstractScrollArea* view() const;
  QString statusText() const;
  // "Run": checked, the window shows the recorded run. The main window
  // registers it as the laboratory's control of that name.
  QAction* runAction() const { return run_; }
  bool showsRun() const;
  RunView* runView() const { return runView_; }

  // Ten refreshes a second follow a run closely enough to watch, and each
  // costs the 1 ms step timer a little of its pace.
  static constexpr int kRefreshMs = 100;
  static constexpr int kMinZoomStep = -28;  // 1/128
  static constexpr int kMaxZoomStep = 12;   // 8:1

 public slots:
  void fitDrawing();
  void fitWidth();
  void actualSize();
  void zoomIn();
  void zoomOut();
  void savePicture();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class View;
  QAction* action(const char* name, const QString& text, const QKeySequence& keys);

  void showRun(bool on);
  void saveRun();
  QString runStatus() const;

  const ImageCanvas& canvas_;
  const quorvan::RunRecord& record_;
  std::function<QString(bool drawing)> runState_;
  QString directory_;
  View* view_;
  RunView* runView_;
  QStackedWidget* views_;
  QAction* run_;
  QLabel* status_;
  QAction* follow_;
  QTimer* refresh_;
  QRect pending_;
};
