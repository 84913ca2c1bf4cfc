#include "windows/diagram_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "canvas/image_canvas.h"
#include "engine/run_record.h"
#include "windows/run_view.h"
#include "windows/save_picture.h"

namespace {

// Around the drawing, where the canvas ends.
const QColor kOutside(96, 96, 96);

}  // namespace

// The drawing, scaled by 2^(step/4) and scrolled. It paints only what is
// exposed: the source pixels under the exposed rectangle, so a repaint
// costs what it shows whatever the drawing's size.
class DiagramWindow::View : public QAbstractScrollArea {
 public:
  View(const ImageCanvas& canvas, QWidget* parent) : QAbstractScrollArea(parent), canvas_(canvas) {
    setObjectName("DiagramView");
    viewport()->setObjectName("DiagramViewport");
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFrameShape(QFrame::NoFrame);
  }

  int step() const { return step_; }
  double zoom() const { return std::exp2(step_ / 4.0); }
  Fit fit() const { return fit_; }
  QSize laidOut() const { return laidOut_; }

  QRect visiblePart() const {
    const double z = zoom();
    const QPointF o = offset();
    const QRectF part(o.x() / z, o.y() / z, viewport()->width() / z, viewport()->height() / z);
    return part.toAlignedRect() & QRect(QPoint(0, 0), canvas_.size());
  }

  void setFit(Fit fit) {
    fit_ = fit;
    layoutDrawing(true);
  }

  // Zooms to a step, keeping the point of the drawing under `anchor` (a
  // point of the viewport) where it is; an anchor beside the drawing holds
  // the drawing's nearest point instead.
  void zoomTo(int step, QPoint anchor) {
    step = std::clamp(step, kMinZoomStep, kMaxZoomStep);
    fit_ = Fit::None;
    const QSizeF size = canvas_.size();
    QPointF under = (QPointF(anchor) + offset()) / zoom();
    under = QPointF(std::clamp(under.x(), 0.0, size.width()), std::clamp(under.y(), 0.0, size.height()));
    step_ = step;
    layoutDrawing(true);
    const QPointF o = under * zoom() - QPointF(anchor);
    horizontalScrollBar()->setValue(int(std::lround(o.x())));
    verticalScrollBar()->setValue(int(std::lround(o.y())));
  }
  // From the buttons: the middle of what is in view stays in the middle.
  void zoomTo(int step) {
    const QPointF middle = QRectF(visiblePart()).center() * zoom() - offset();
    zoomTo(step, middle.toPoint());
  }

  // Takes the canvas's present size: the fitting zoom and the scroll ranges.
  void layoutDrawing(bool repaint = false) {
    const QSize size = canvas_.size();
    if (fit_ != Fit::None) {
      // The largest step that shows the whole drawing, or its whole width,
      // never above 1:1. The steps are coarse on purpose: a drawing that
      // grows by a row keeps its zoom, so only the new row is painted, not
      // the whole view.
      const QSize room = maximumViewportSize();
      double ratio = std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
      if (fit_ == Fit::Width) {
        // A drawing taller than the room takes a scroll bar from its width.
        ratio = double(room.width()) / size.width();
        if (size.height() * ratio > room.height())
          ratio = double(room.width() - verticalScrollBar()->sizeHint().width()) / size.width();
      }
      const int step = ratio > 0 ? std::clamp(int(std::floor(4 * std::log2(ratio) + 1e-9)), kMinZoomStep, 0)
                                 : kMinZoomStep;
      repaint |= step != step_;
      step_ = step;
    }
    // A drawing that grew or started afresh needs no repaint of its own: what
    // changed was drawn, and comes as drawn.
    laidOut_ = size;
    const double z = zoom();
    const int width = int(std::ceil(size.width() * z)), height = int(std::ceil(size.height() * z));
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, width - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(32);
    v->setRange(0, std::max(0, height - viewport()->height()));
    v->setPageStep(viewport()->height());
    v->setSingleStep(32);
    if (repaint) viewport()->update();
  }

  // Repaints what a rectangle of the drawing covers in the view.
  void showDrawn(const QRect& drawn) {
    if (drawn.isEmpty()) return;
    const double z = zoom();
    const QPointF o = offset();
    const QRect covered =
        QRectF(drawn.x() * z - o.x(), drawn.y() * z - o.y(), drawn.width() * z, drawn.height() * z)
            .toAlignedRect()
            .adjusted(-2, -2, 2, 2);
    viewport()->update(covered & viewport()->rect());
  }

  // Scrolls so that the newest drawing is in view: its lowest row, as a
  // run grows downwards, and its left edge when it lies beside the view.
  void follow(const QRect& drawn) {
    if (fit_ == Fit::Whole || drawn.isEmpty()) return;
    const double z = zoom();
    QScrollBar* v = verticalScrollBar();
    const int top = int(std::floor(drawn.top() * z)), bottom = int(std::ceil((drawn.bottom() + 1) * z));
    if (bottom > v->value() + viewport()->height())
      v->setValue(bottom - viewport()->height());
    else if (bottom <= v->value())
      v->setValue(top);
    QScrollBar* h = horizontalScrollBar();
    const int left = int(std::floor(drawn.left() * z)), right = int(std::ceil((drawn.right() + 1) * z));
    if (right <= h->value() || left >= h->value() + viewport()->width()) h->setValue(left);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(viewport());
    const QImage& image = canvas_.image();
    const double z = zoom();
    const QPointF o = offset();
    const QRect exposed = event->rect();
    const QRect shown = QRectF(-o.x(), -o.y(), image.width() * z, image.height() * z).toAlignedRect();
    for (const QRect& r : QRegion(exposed).subtracted(QRegion(shown))) p.fillRect(r, kOutside);
    // The source pixels under the exposed rectangle, with a margin so that
    // neighbouring repaints sample alike at their common edge.
    const int margin = 2 + int(std::ceil(2 / z));
    const QRect source = QRectF((exposed.x() + o.x()) / z, (exposed.y() + o.y()) / z, exposed.width() / z,
                                exposed.height() / z)
                             .toAlignedRect()
                             .adjusted(-margin, -margin, margin, margin) &
                         image.rect();
    if (source.isEmpty()) return;
    p.setClipRect(exposed & shown);
    p.translate(-o);
    p.scale(z, z);
    // Below 1:1 neighbouring pixels are blended; above it every pixel of
    // the canvas stays a sharp square.
    p.setRenderHint(QPainter::SmoothPixmapTransform, z < 1);
    p.drawImage(source.topLeft(), image, source);
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    layoutDrawing(fit_ != Fit::None);
  }

  void scrollContentsBy(int dx, int dy) override { viewport()->scroll(dx, dy); }

  void wheelEvent(QWheelEvent* event) override {
    if (!(event->modifiers() & Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) zoomTo(step_ + notches, event->position().toPoint());
    event->accept();
  }

  // A drag moves the drawing under the mouse.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    dragFrom_ = event->position().toPoint();
    dragging_ = true;
    viewport()->setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    const QPoint moved = at - dragFrom_;
    dragFrom_ = at;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!dragging_) return QAbstractScrollArea::mouseReleaseEvent(event);
    dragging_ = false;
    viewport()->unsetCursor();
  }

 private:
  QPointF offset() const { return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

  const ImageCanvas& canvas_;
  int step_ = 0;
  Fit fit_ = Fit::Whole;
  QSize laidOut_;
  QPoint dragFrom_;
  bool dragging_ = false;
};

DiagramWindow::DiagramWindow(const ImageCanvas& canvas, const quorvan::RunRecord& record,
                             std::function<QString(bool)> runState, QString directory, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      canvas_(canvas),
      record_(record),
      runState_(std::move(runState)),
      directory_(std::move(directory)) {
  setObjectName("DiagramWindow");
  setWindowTitle("Diagram");
  views_ = new QStackedWidget(this);
  view_ = new View(canvas_, views_);
  runView_ = new RunView(record_, views_);
  views_->addWidget(view_);
  views_->addWidget(runView_);
  setCentralWidget(views_);

  QAction* save = action("DiagramSavePicture", "Save picture...", QKeySequence::Save);
  QAction* close = action("DiagramClose", "Close", QKeySequence::Close);
  QAction* fit = action("DiagramFit", "Fit", QKeySequence(Qt::CTRL | Qt::Key_9));
  QAction* width = action("DiagramFitWidth", "Fit width", QKeySequence(Qt::CTRL | Qt::Key_8));
  QAction* actual = action("DiagramActualSize", "1:1", QKeySequence(Qt::CTRL | Qt::Key_0));
  QAction* in = action("DiagramZoomIn", "Zoom in", QKeySequence::ZoomIn);
  QAction* out = action("DiagramZoomOut", "Zoom out", QKeySequence::ZoomOut);
  follow_ = action("DiagramFollow", "Follow the run", QKeySequence());
  follow_->setCheckable(true);
  follow_->setChecked(true);
  run_ = action("DiagramRun", "Run", QKeySequence(Qt::CTRL | Qt::Key_R));
  run_->setCheckable(true);
  run_->setToolTip(
      "Show the whole run, both lines of every step, as the laboratory records it from now on "
      "(Ctrl+R); clear it to see the drawing again and to stop recording");
  fit->setToolTip("Show the whole drawing (Ctrl+9)");
  width->setToolTip("Show the drawing's whole width; scroll for its rows (Ctrl+8)");
  actual->setToolTip("One pixel of the drawing to one of the screen (Ctrl+0)");
  follow_->setToolTip("Keep the newest rows of the run in view");
  connect(save, &QAction::triggered, this, &DiagramWindow::savePicture);
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(fit, &QAction::triggered, this, &DiagramWindow::fitDrawing);
  connect(width, &QAction::triggered, this, &DiagramWindow::fitWidth);
  connect(actual, &QAction::triggered, this, &DiagramWindow::actualSize);
  connect(in, &QAction::triggered, this, &DiagramWindow::zoomIn);
  connect(out, &QAction::triggered, this, &DiagramWindow::zoomOut);
  connect(follow_, &QAction::toggled, this, &DiagramWindow::refresh);
  connect(run_, &QAction::toggled, this, &DiagramWindow::showRun);

  QMenu* file = menuBar()->addMenu("File");
  file->addAction(save);
  file->addSeparator();
  file->addAction(close);
  QMenu* viewMenu = menuBar()->addMenu("View");
  viewMenu->addActions({fit, width, actual, in, out});
  viewMenu->addSeparator();
  viewMenu->addAction(follow_);
  viewMenu->addAction(run_);
  QToolBar* tools = addToolBar("Diagram");
  tools->setObjectName("DiagramTools");
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addActions({fit, width, actual, in, out});
  tools->addSeparator();
  tools->addAction(follow_);
  tools->addAction(run_);
  tools->addSeparator();
  tools->addAction(save);

  status_ = new QLabel(this);
  status_->setObjectName("DiagramStatus");
  // A new step count repaints the line but lays out nothing.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(status_, 1);

  refresh_ = new QTimer(this);
  refresh_->setObjectName("DiagramRefresh");
  refresh_->setInterval(kRefreshMs);
  connect(refresh_, &QTimer::timeout, this, &DiagramWindow::refresh);

  resize(820, 640);
}

DiagramWindow::~DiagramWindow() = default;

QAction* DiagramWindow::action(const char* name, const QString& text, const QKeySequence& keys) {
  auto* a = new QAction(text, this);
  a->setObjectName(name);
  a->setShortcut(keys);
  addAction(a);
  return a;
}

double DiagramWindow::zoom() const { return view_->zoom(); }
DiagramWindow::Fit DiagramWindow::fit() const { return view_->fit(); }
QRect DiagramWindow::visiblePart() const { return view_->visiblePart(); }
QAbstractScrollArea* DiagramWindow::view() const { return view_; }

void DiagramWindow::showDrawn(const QRect& drawn) {
  if (isVisible()) pending_ |= drawn;
}

bool DiagramWindow::showsRun() const { return views_->currentWidget() == runView_; }

void DiagramWindow::showRun(bool on) {
  views_->setCurrentWidget(on ? static_cast<QWidget*>(runView_) : view_);
  refresh();
}

void DiagramWindow::refresh() {
  if (showsRun()) {
    runView_->refresh(follow_->isChecked());
    const QString text = statusText();
    if (status_->text() != text) status_->setText(text);
    return;
  }
  if (canvas_.size() != view_->laidOut()) view_->layoutDrawing();
  if (!pending_.isEmpty()) {
    if (follow_->isChecked()) view_->follow(pending_);
    view_->showDrawn(pending_);
    pending_ = QRect();
  }
  const QString text = statusText();
  if (status_->text() != text) status_->setText(text);
}

QString DiagramWindow::runStatus() const {
  const std::int64_t rows = record_.rows();
  if (rows == 0) return "Run: nothing recorded yet";
  // What was not kept comes first, where a narrow window still shows it.
  QString text = QString("Run: steps %1..%2").arg(record_.firstStep()).arg(record_.lastStep());
  if (record_.full())
    text += QString(", nothing kept from step %1 on (at most %2 steps)")
                .arg(record_.stoppedAt())
                .arg(record_.maxRows());
  text += QString("; %1 cells, direct | dual").arg(record_.cells());
  return text + "     " + runView_->scaleText();
}

QString DiagramWindow::statusText() const {
  QString text = runState_ ? runState_(!showsRun()) + "     " : QString();
  if (showsRun()) return text + runStatus();
  const QSize size = canvas_.size();
  text += QString("Drawing %1 x %2 pixels").arg(size.width()).arg(size.height());
  if (canvas_.cutAtLimit()) text += ", cut at the canvas's limit";
  const char* fitted = fit() == Fit::Whole ? "Fit, " : fit() == Fit::Width ? "Fit width, " : "";
  text += QString("     %1%2%").arg(fitted).arg(QString::number(zoom() * 100, 'g', 3));
  return text;
}

void DiagramWindow::fitDrawing() {
  if (showsRun())
    runView_->setFit(RunView::Fit::Whole);
  else
    view_->setFit(Fit::Whole);
  refresh();
}

void DiagramWindow::fitWidth() {
  if (showsRun())
    runView_->setFit(RunView::Fit::Width);
  else
    view_->setFit(Fit::Width);
  refresh();
}

void DiagramWindow::actualSize() {
  if (showsRun())
    runView_->actualSize();
  else
    view_->zoomTo(0);
  refresh();
}

void DiagramWindow::zoomIn() {
  if (showsRun())
    runView_->zoomIn();
  else
    view_->zoomTo(view_->step() + 2);
  refresh();
}

void DiagramWindow::zoomOut() {
  if (showsRun())
    runView_->zoomOut();
  else
    view_->zoomTo(view_->step() - 2);
  refresh();
}

void DiagramWindow::savePicture() {
  if (showsRun()) return saveRun();
  reportSavedPicture(this, statusBar(),
                     ::savePicture(this, canvas_.image(), view_->visiblePart(), directory_));
}

// The whole run at a pixel a cell and a step; a run longer than a picture
// may be offers the choice between several pictures and one of several
// steps a row.
void DiagramWindow::saveRun() {
  const std::int64_t rows = record_.rows();
  const int width = runSize(record_, RunScale{}).width();
  QStringList choices;
  if (rows <= kMaxRunPictureSide) {
    choices << QString("The whole run, %1 x %2 pixels (*.png)").arg(width).arg(rows);
  } else {
    // As many pictures as steps a pixel row in one.
    const std::int64_t parts = (rows + kMaxRunPictureSide - 1) / kMaxRunPictureSide;
    choices << QString("%1 pictures of %2 steps, -1 .. -%1 added to the name (*.png)")
                   .arg(parts)
                   .arg(kMaxRunPictureSide)
            << QString("One picture, %1 steps a pixel row, %2 x %3 pixels (*.png)")
                   .arg(parts)
                   .arg(width)
                   .arg((rows + parts - 1) / parts);
  }
  QString chosen;
  const QString path = askPicturePath(this, "Save the run", choices, directory_, "run.png", &chosen);
  if (path.isEmpty()) return;
  const SavedRun saved = saveRunPictures(record_, path, chosen == choices.first());
  if (!saved.error.isEmpty()) {
    QMessageBox::warning(this, "Save picture", "The run was not saved: " + saved.error);
    return;
  }
  statusBar()->showMessage(saved.paths.size() == 1
                               ? QString("Run saved: %1").arg(QDir::toNativeSeparators(saved.paths.first()))
                               : QString("Run saved in %1 pictures: %2 .. %3")
                                     .arg(saved.paths.size())
                                     .arg(QDir::toNativeSeparators(saved.paths.first()),
                                          QDir::toNativeSeparators(saved.paths.last())),
                           10000);
}

void DiagramWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  pending_ = QRect();
  view_->layoutDrawing(true);
  runView_->viewport()->update();
  refresh_->start();
  refresh();
}

void DiagramWindow::hideEvent(QHideEvent* event) {
  refresh_->stop();
  QMainWindow::hideEvent(event);
}
