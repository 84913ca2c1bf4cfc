// TForm1's frame: construction, the control registry, and sync().
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "app/form_build.h"
#include "app/surface.h"
#include "canvas/image_canvas.h"
#include "windows/about_window.h"
#include "windows/diagram_window.h"
#include "windows/help_window.h"
#include "windows/mask_window.h"
#include "windows/warning_list_window.h"

using quorvan::Ctl;
using quorvan::Kind;

namespace {

// Panel texts above this size are applied a moment later, once, however
// often the core rewrites them in between: a running test keeps answering.
constexpr std::size_t kLargePanelText = 256 * 1024;

// How long a note of the laboratory stays in the status bar.
constexpr int kNoteMs = 8000;

QColor groupColour(quorvan::GroupColour c) {
  switch (c) {
    case quorvan::GroupColour::Yellow: return QColor(255, 255, 0);
    case quorvan::GroupColour::Highlight: return QColor(0, 120, 215);
    case quorvan::GroupColour::ButtonFace: break;
  }
  return QColor(240, 240, 240);
}

}  // namespace

// Outside any namespace: the macro declares the resource's init function.
static void initResources() { Q_INIT_RESOURCE(resources); }

void TForm1::registerObject(Ctl id, QObject* object) {
  object->setObjectName(QString::fromLatin1(quorvan::controlName(id)));
  objects_[static_cast<std::size_t>(id)] = object;
}

TForm1::TForm1(quorvan::LabEnvironment env, QWidget* parent)
    : QMainWindow(parent), canvas_(std::make_unique<ImageCanvas>()) {
  // The pictures live in the static GUI library, which the linker would
  // otherwise drop.
  initResources();
  if (!env.showWarning) env.showWarning = [this](const std::string& text) { showWarning(text); };
  if (!env.listWarning)
    env.listWarning = [this](const quorvan::WarningNote& note) { warningList_->add(note); };
  if (!env.askFileName) env.askFileName = [this](const std::string& filter) { return askFileName(filter); };
  if (!env.showNote) env.showNote = [this](const std::string& text) { showNote(text); };
  lab_ = std::make_unique<quorvan::Laboratory>(std::move(env));
  lab_->setCanvas(canvas_.get());

  registerObject(Ctl::TForm1, this);
  setWindowTitle("Quorvan");
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 240, 240));
  pal.setColor(QPalette::Button, QColor(240, 240, 240));
  setPalette(pal);
  // Titles sit on the frame line, so a group's whole height is usable.
  setStyleSheet(
      "QGroupBox { background-color: #f0f0f0; border: 1px solid #a0a0a0; border-radius: 2px;"
      " margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 6px; padding: 0 2px; }");

  surface_ = new Surface(canvas_.get(), this);
  surface_->setObjectName("Surface");
  setCentralWidget(surface_);

  NAMED(MainMenu1, QMenuBar, this);
  setMenuBar(MainMenu1);
  NAMED(StatusBar1, QStatusBar, this);
  setStatusBar(StatusBar1);
  // Notes stand beside the step count, which keeps the status bar's message.
  statusNote_ = new QLabel(StatusBar1);
  statusNote_->setObjectName("StatusNote");
  statusNote_->hide();
  StatusBar1->addPermanentWidget(statusNote_, 1);
  noteTimer_ = new QTimer(this);
  noteTimer_->setObjectName("NoteTimer");
  noteTimer_->setSingleShot(true);
  noteTimer_->setInterval(kNoteMs);
  connect(noteTimer_, &QTimer::timeout, statusNote_, &QLabel::hide);

  panelTimer_ = new QTimer(this);
  panelTimer_->setObjectName("PanelTextTimer");
  panelTimer_->setSingleShot(true);
  panelTimer_->setInterval(40);
  connect(panelTimer_, &QTimer::timeout, this, &TForm1::flushPanels);
  callTimer_ = new QTimer(this);
  callTimer_->setObjectName("CallTimer");
  callTimer_->setInterval(0);
  connect(callTimer_, &QTimer::timeout, this, &TForm1::callSlice);
  buildFullSpeed();

  buildMenus();
  buildTimers();
  // Later siblings lie on top: the groups of the right-hand column and the
  // small mask panels come after "D Work", which they partly overlap.
  buildDWork();
  buildSingleWork();
  buildResults();
  buildLength();
  buildInitial();
  buildXY();
  buildScale();
  buildBatchPanel();
  buildResearchPanel();
  buildTheory();
  buildMaskPanels();
  wireControls();

  about_ = new AboutWindow(this);
  help_ = new HelpWindow(this);
  // After the wiring of the main window's slots: "Show initial" wires its own.
  buildShowInitial();
  mask_ = new MaskWindow(this);
  warningList_ = new WarningListWindow(this);
  buildDiagram();
  buildKeys();
  addToolTips();

  // The form's design state, once for every control; after this only what
  // the core changes is applied.
  for (int i = 0; i < quorvan::kControlCount; ++i) apply(static_cast<Ctl>(i));
  lab_->controls.takeChanged();

  resize(1032, 763);
  move(216, 134);
}

TForm1::~TForm1() {
  // Handlers must not run into a half-destroyed window.
  for (int i = 0; i < quorvan::kControlCount; ++i)
    if (auto* t = qobject_cast<QTimer*>(objects_[std::size_t(i)])) t->stop();
  burstTimer_->stop();
  // The Diagram window reads the canvas and the laboratory, which go before
  // the window's children would.
  delete diagram_;
  diagram_ = nullptr;
  lab_->setCanvas(nullptr);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TForm1::showNote(const std::string& text) {
  statusNote_->setText(QString::fromStdString(text));
  statusNote_->show();
  noteTimer_->start();
}

void TForm1::showWarning(const std::string& text) {
  sync();
  QMessageBox box(QMessageBox::Warning, "Warning", QString::fromStdString(text), QMessageBox::Ok, this);
  box.setObjectName("WarningBox");
  box.exec();
}

// --- generic event paths ------------------------------------------------

void TForm1::guarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    sync();
    QMessageBox::critical(this, "Error", QString::fromLocal8Bit(e.what()));
  }
}

void TForm1::act(std::function<void()> action) {
  if (lab_->callInProgress() || !deferred_.empty()) {
    deferred_.push_back(std::move(action));
    keepCalling();
    return;
  }
  action();
}

void TForm1::keepCalling() {
  if ((lab_->callInProgress() || !deferred_.empty()) && !callTimer_->isActive()) callTimer_->start();
}

// One slice of the call in progress, between the window's other events, so
// it paints and the status bar counts on; once the call has ended, what the
// user did meanwhile.
void TForm1::callSlice() {
  // A "Warning" box of the call's last slice is still open.
  if (lab_->busy()) return;
  if (lab_->callInProgress()) {
    guarded([&] { lab_->continueCall(); });
    sync();
    if (lab_->callInProgress()) return;
  }
  while (!deferred_.empty() && !lab_->callInProgress() && !lab_->busy()) {
    std::function<void()> action = std::move(deferred_.front());
    deferred_.pop_front();
    action();
  }
  if (!lab_->callInProgress() && deferred_.empty()) callTimer_->stop();
}

void TForm1::click(Ctl id) {
  act([this, id] {
    guarded([&] { lab_->userClick(id); });
    sync();
    // A checkable action flips its own mark when triggered; the core decides
    // the mark, so restore the core's state whether or not it changed.
    apply(id);
  });
}

// The control's value is taken when the user sets it; it reaches the core
// then, or after a call in progress.
void TForm1::toggle(Ctl id) {
  auto* box = qobject_cast<QCheckBox*>(control(id));
  const bool on = box && box->isChecked();
  act([this, id, on] {
    guarded([&] { lab_->userToggle(id, on); });
    sync();
  });
}

void TForm1::select(Ctl id) {
  auto* group = qobject_cast<RadioGroup*>(control(id));
  const int item = group ? group->itemIndex() : -1;
  act([this, id, item] {
    guarded([&] { lab_->userSelect(id, item); });
    sync();
  });
}

void TForm1::type(Ctl id) {
  auto* edit = qobject_cast<QLineEdit*>(control(id));
  if (!edit) return sync();
  const std::string text = edit->text().toStdString();
  act([this, id, text] {
    guarded([&] { lab_->userType(id, text); });
    sync();
  });
}

void TForm1::spin(Ctl id) {
  auto* updown = qobject_cast<UpDown*>(control(id));
  if (!updown) return sync();
  const int position = updown->position();
  act([this, id, position] {
    guarded([&] { lab_->userSpin(id, position); });
    sync();
  });
}

// A timer's tick is not kept for later: the step timer's carries the call
// in progress on, and another timer ticks again after it.
void TForm1::tick(Ctl id) {
  if (lab_->callInProgress() && id != Ctl::Timer1) return;
  guarded([&] { lab_->timerTick(id); });
  sync();
}

// --- sync ---------------------------------------------------------------

void TForm1::sync() {
  for (Ctl id : lab_->controls.takeChanged()) apply(id);
  keepCalling();
  keepFullSpeed();
  showDrawn();
}

void TForm1::apply(Ctl id) {
  const quorvan::ControlState& s = lab_->controls[id];
  QObject* object = control(id);
  if (!object) return;
  const bool hasText = s.textGeneration != 0;
  const QString text = hasText ? QString::fromStdString(s.text) : QString();

  switch (quorvan::controlKind(id)) {
    case Kind::Window: return;
    case Kind::StatusBar:
      if (hasText) StatusBar1->showMessage(text);
      return;
    case Kind::Menu: {
      auto* menu = qobject_cast<QMenu*>(object);
      if (!menu) return;  // the menu bar itself
      menu->menuAction()->setVisible(s.visible);
      menu->setEnabled(s.enabled);
      if (hasText) menu->setTitle(text);
      return;
    }
    case Kind::MenuItem: {
      auto* action = static_cast<QAction*>(object);
      if (action->isCheckable()) action->setChecked(s.checked);
      action->setEnabled(s.enabled);
      action->setVisible(s.visible);
      if (hasText) action->setText(text);
      if (id == Ctl::FullSpeed1) applyPace();
      return;
    }
    case Kind::Timer: {
      auto* timer = static_cast<QTimer*>(object);
      // At full speed the laboratory's scheduler fires the timers.
      const bool runs = s.checked && !fullSpeed_;
      if (runs && !timer->isActive()) timer->start();
      if (!runs && timer->isActive()) timer->stop();
      return;
    }
    default: break;
  }

  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return;
  w->setEnabled(s.enabled);
  // A group's frame is not redrawn on the core's behalf; hide first so a
  // group that changes both ways in one handler ends as the core left it.
  if (w->isHidden() == s.visible) w->setVisible(s.visible);

  switch (quorvan::controlKind(id)) {
    case Kind::Group:
      if (auto* g = qobject_cast<QGroupBox*>(w); g && hasText) g->setTitle(text);
      if (id == Ctl::GroupBoxManage || s.colour != quorvan::GroupColour::ButtonFace) {
        // The window's style sheet paints group backgrounds, so the colour
        // goes through a style sheet of the group's own.
        w->setStyleSheet(QString("QGroupBox#%1 { background-color: %2; }")
                             .arg(w->objectName(), groupColour(s.colour).name()));
      }
      break;
    case Kind::Button:
      if (hasText) static_cast<QPushButton*>(w)->setText(text);
      break;
    case Kind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(w);
      box->setChecked(s.checked);
      if (hasText) box->setText(text);
      break;
    }
    case Kind::RadioGroup: {
      auto* group = static_cast<RadioGroup*>(w);
      if (group->itemIndex() != s.itemIndex) group->setItemIndex(s.itemIndex);
      break;
    }
    case Kind::Edit: {
      auto* edit = static_cast<QLineEdit*>(w);
      // Rewriting an edit with its own text would move the user's cursor.
      if (hasText && edit->text() != text) edit->setText(text);
      break;
    }
    case Kind::UpDown: {
      auto* updown = static_cast<UpDown*>(w);
      updown->setRange(s.minimum, s.maximum);
      updown->setPosition(s.position);
      break;
    }
    case Kind::Label:
      if (hasText) static_cast<QLabel*>(w)->setText(text);
      break;
    case Kind::RichEdit: applyPanel(id, false); break;
    default: break;
  }
}

void TForm1::applyPanel(Ctl id, bool force) {
  const quorvan::ControlState& s = lab_->controls[id];
  std::uint32_t& shown = shownGeneration_[static_cast<std::size_t>(id)];
  if (shown == s.textGeneration && !force) return;
  if (!force && s.text.size() > kLargePanelText) {
    if (std::find(pendingPanels_.begin(), pendingPanels_.end(), id) == pendingPanels_.end())
      pendingPanels_.push_back(id);
    if (!panelTimer_->isActive()) panelTimer_->start();
    return;
  }
  shown = s.textGeneration;
  static_cast<QPlainTextEdit*>(control(id))->setPlainText(QString::fromStdString(s.text));
}

void TForm1::flushPanels() {
  std::vector<Ctl> pending;
  pending.swap(pendingPanels_);
  for (Ctl id : pending) {
    if (shownGeneration_[static_cast<std::size_t>(id)] != lab_->controls[id].textGeneration)
      applyPanel(id, true);
  }
}
