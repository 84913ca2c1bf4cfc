/*
 * Holds a window at a fixed outer size. A filter owned by the window measures the frame on every
 * show or move, once the frame is known, and resizes the inside so that inside plus frame equals
 * that size.
 */
#include "windows/outer_size.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

QSize innerSizeFor(QSize outer, QMargins frame) {
  return QSize(std::max(1, outer.width() - frame.left() - frame.right()),
               std::max(1, outer.height() - frame.top() - frame.bottom()));
}

namespace {

class OuterSize : public QObject {
 public:
  OuterSize(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {
    window->resize(outer);
    window->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    // A window manager that adds a frame moves the inside of the window.
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) fit();
    return false;
  }

 private:
  void fit() {
    const QRect outside = window_->frameGeometry(), inside = window_->geometry();
    // With a frame of 5, 30, 5, 5 and an outer size of 702x705, the inner size comes to 692x670.
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    const QSize inner = innerSizeFor(outer_, frame);
    if (window_->size() != inner) window_->resize(inner);
  }

  QWidget* window_;
  QSize outer_;
};

}  // namespace

// Parented to the window, the filter is deleted with it.
void keepOuterSize(QWidget* window, QSize outer) { new OuterSize(window, outer); }
