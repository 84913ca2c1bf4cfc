#include "app/group_widgets.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

// Fills the group's exposed part with the window's background just before
// the group paints its frame, title and inside over it.
class WholeGroupPainter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* box = static_cast<QWidget*>(watched);
      QPainter p(box);
      p.fillRect(static_cast<QPaintEvent*>(event)->rect(), box->window()->palette().window());
    }
    return false;
  }
};

}  // namespace

void paintWholeGroup(QGroupBox* box) { box->installEventFilter(new WholeGroupPainter(box)); }

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  group_.setExclusive(true);
  connect(&group_, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

void RadioGroup::setItems(const QStringList& captions, int columns) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 12, 4, 2);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  columns = std::max(columns, 1);
  for (int i = 0; i < captions.size(); ++i) {
    auto* b = new QRadioButton(captions[i], this);
    b->setObjectName(objectName() + "_item" + QString::number(i));
    group_.addButton(b, i);
    grid->addWidget(b, i / columns, i % columns);
    buttons_.push_back(b);
  }
}

int RadioGroup::itemIndex() const { return group_.checkedId(); }

void RadioGroup::setItemIndex(int index) {
  if (index >= 0 && index < itemCount()) {
    buttons_[std::size_t(index)]->setChecked(true);
    return;
  }
  // An exclusive group refuses to clear its last checked button.
  group_.setExclusive(false);
  for (QRadioButton* b : buttons_) b->setChecked(false);
  group_.setExclusive(true);
}

// A label or picture inside the group passes a press on to the group; only
// a press and release on the group itself, where no child lies, is a click.
bool ClickableGroupBox::onTheBoxItself(const QMouseEvent* event) const {
  const QPoint at = event->position().toPoint();
  return event->button() == Qt::LeftButton && rect().contains(at) && childAt(at) == nullptr;
}

void ClickableGroupBox::mousePressEvent(QMouseEvent* event) {
  QGroupBox::mousePressEvent(event);
  pressedOnBox_ = onTheBoxItself(event);
}

void ClickableGroupBox::mouseReleaseEvent(QMouseEvent* event) {
  QGroupBox::mouseReleaseEvent(event);
  const bool click = pressedOnBox_ && onTheBoxItself(event);
  pressedOnBox_ = false;
  if (click) emit clicked();
}
