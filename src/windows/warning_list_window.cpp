/*
 * Shows warning notes in a top-level window that does not take focus, through a four-column table
 * model. add appends a note, or only counts it once kMaxNotes are kept, remembers the latest note
 * the test halted on, shows the window and starts a 100 ms single-shot timer. When the timer
 * fires, settle refreshes the status line and scrolls to the newest row if the user was near the
 * end. clearList empties the model and the counters; copyList puts the kept notes on the clipboard
 * as tab-separated lines.
 */
#include "windows/warning_list_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Shown in the Note column and copied with the list; kHaltTip is the tooltip on every column of
// that row.
constexpr const char* kHaltNote = "the test halted here (N = 4)";
constexpr const char* kHaltTip =
    "The four-point analysis switched the timers off on this ambiguity, as its box does: the "
    "test halted here. \"Stop\" ends it; a run that ends (after \"Random\", for example) goes on "
    "with it.";

}  // namespace

// The notes as four columns: "#", "Trial", "Warning", "Note".
class WarningListWindow::Model : public QAbstractTableModel {
 public:
  explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

  std::vector<quorvan::WarningNote> notes;

  // beginInsertRows and endInsertRows let the view add the one row without a reset.
  void append(const quorvan::WarningNote& note) {
    const int row = int(notes.size());
    beginInsertRows(QModelIndex(), row, row);
    notes.push_back(note);
    endInsertRows();
  }
  void clear() {
    beginResetModel();
    notes.clear();
    endResetModel();
  }

  // A flat table: items have no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(notes.size()); }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[] = {"#", "Trial", "Warning", "Note"};
    // A section outside the four columns has no title.
    return section >= 0 && section < 4 ? QString(titles[section]) : QVariant();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // An invalid index or a row past the notes gives an empty value.
    if (!index.isValid() || std::size_t(index.row()) >= notes.size()) return {};
    const quorvan::WarningNote& n = notes[std::size_t(index.row())];
    // Checked before the column, so the tooltip covers the whole row.
    if (role == Qt::ToolTipRole && n.haltedTest) return QString(kHaltTip);
    // A fixed-width font, so that the blanks in the texts line up.
    if (role == Qt::FontRole && index.column() == 2)
      return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0: return QString::number(n.number);
      // A trial of zero or less shows as "-".
      case 1: return n.trial > 0 ? QString::number(n.trial) : QString("-");
      // The texts' blanks are part of them: shown as they are.
      case 2: return QString::fromStdString(n.text);
      case 3: return n.haltedTest ? QString(kHaltNote) : QString();
    }
    return {};
  }
};

WarningListWindow::WarningListWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("WarningList");
  setWindowTitle("Warnings");
  // Coming up for a new warning, it leaves the keyboard where it was.
  setAttribute(Qt::WA_ShowWithoutActivating);
  model_ = new Model(this);
  view_ = new QTreeView(this);
  view_->setObjectName("WarningListView");
  view_->setModel(model_);
  view_->setRootIsDecorated(false);
  // Lets the view measure one row for all, which matters with up to kMaxNotes rows.
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->header()->setStretchLastSection(true);
  view_->setColumnWidth(0, 60);
  view_->setColumnWidth(1, 60);
  view_->setColumnWidth(2, 420);

  status_ = new QLabel(this);
  status_->setObjectName("WarningListStatus");
  auto* clear = new QPushButton("Clear list", this);
  clear->setObjectName("WarningListClear");
  clear->setToolTip("Empties this list; the laboratory's own count of warnings goes on");
  auto* copy = new QPushButton("Copy", this);
  copy->setObjectName("WarningListCopy");
  copy->setToolTip("Copies the list as text, one warning a line, its columns separated by tabs");
  auto* close = new QPushButton("Close", this);
  close->setObjectName("WarningListClose");
  connect(clear, &QPushButton::clicked, this, &WarningListWindow::clearList);
  connect(copy, &QPushButton::clicked, this, &WarningListWindow::copyList);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(clear);
  buttons->addWidget(copy);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);

  // The newest row and the count follow a few times a second, however many
  // warnings a burst of the full speed brings.
  settle_ = new QTimer(this);
  settle_->setObjectName("WarningListSettle");
  // Single-shot, and add never restarts a running timer, so a steady stream of warnings still
  // settles every 100 ms instead of being put off.
  settle_->setSingleShot(true);
  settle_->setInterval(100);
  connect(settle_, &QTimer::timeout, this, &WarningListWindow::settle);

  // Sets the status line to "0 warnings" before any warning comes.
  settle();
  resize(760, 360);
}

WarningListWindow::~WarningListWindow() = default;

const std::vector<quorvan::WarningNote>& WarningListWindow::notes() const { return model_->notes; }

void WarningListWindow::add(const quorvan::WarningNote& note) {
  // Past kMaxNotes a note is only counted; the status line says the list keeps the first
  // kMaxNotes.
  if (model_->notes.size() < kMaxNotes)
    model_->append(note);
  else
    ++dropped_;
  // Recorded even when the note is dropped, so the status line can still name it.
  if (note.haltedTest) {
    haltNumber_ = note.number;
    haltTrial_ = note.trial;
  }
  // With WA_ShowWithoutActivating, showing does not move the keyboard focus.
  if (!isVisible()) show();
  if (!settle_->isActive()) settle_->start();
}

void WarningListWindow::settle() {
  const QString text = statusText();
  if (status_->text() != text) status_->setText(text);
  // Follow the newest row unless the user has scrolled away from the end.
  QScrollBar* bar = view_->verticalScrollBar();
  // Within two rows of the end counts as at the end: with 20-pixel rows and a maximum of 1000, any
  // value from 960 follows.
  if (bar->value() >= bar->maximum() - 2 * view_->sizeHintForRow(0)) view_->scrollToBottom();
}

QString WarningListWindow::statusText() const {
  const std::vector<quorvan::WarningNote>& n = model_->notes;
  // Dropped warnings count too: 100000 kept and 5 dropped, halted at warning 7 of trial 3, read
  // "100005 warnings; the test halted at warning 7 (trial 3); the list keeps the first 100000".
  const std::int64_t count = std::int64_t(n.size()) + dropped_;
  QString text = count == 1 ? QString("1 warning") : QString("%1 warnings").arg(count);
  if (haltNumber_ > 0)
    text += QString("; the test halted at warning %1 (trial %2)").arg(haltNumber_).arg(haltTrial_);
  if (dropped_ > 0) text += QString("; the list keeps the first %1").arg(kMaxNotes);
  return text;
}

void WarningListWindow::clearList() {
  model_->clear();
  dropped_ = 0;
  haltNumber_ = 0;
  haltTrial_ = 0;
  // Called at once, so the status line does not wait for the timer.
  settle();
}

void WarningListWindow::copyList() {
  QString text;
  for (const quorvan::WarningNote& n : model_->notes) {
    // The same four columns as the view, tab-separated, one line a note; dropped notes are not
    // copied.
    text += QString::number(n.number) + '\t' + (n.trial > 0 ? QString::number(n.trial) : QString("-")) +
            '\t' + QString::fromStdString(n.text) + '\t' + (n.haltedTest ? kHaltNote : "") + '\n';
  }
  QApplication::clipboard()->setText(text);
}
