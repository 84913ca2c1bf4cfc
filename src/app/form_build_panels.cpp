// The borderless panels (batch statistics, mask distances 7..10, the
// research panel), the hidden "Theory" group, and the wiring of every
// control to its named slot.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/form_build.h"
#include "app/surface.h"

using form::caption;
using form::opaque;
using form::place;
using quorvan::Ctl;
using quorvan::Kind;

namespace {

// A raised panel-style frame, then opaque(). A QFrame is not a QGroupBox, so opaque() only turns
// on the background fill.
QFrame* raisedPanel(QFrame* f) {
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Raised);
  return opaque(f);
}

}  // namespace

void TForm1::buildBatchPanel() {
  NAMED(Panel1, QFrame, surface_);
  raisedPanel(Panel1);
  place(Panel1, 216, 200, 473, 353);
  QWidget* p = Panel1;
  caption(p, "Batch of random runs (lengths 20..39)", 12, 8, 300, 16);
  // Each row pairs a runs label with an optional average label. An entry with no average uses
  // Ctl::Count as its id, and that id is never read because of the null check below.
  struct Row {
    const char* text;
    QLabel** runs;
    Ctl runsId;
    QLabel** average;
    Ctl averageId;
  };
  const Row rows[] = {
      {"ended runs", &Label10, Ctl::Label10, nullptr, Ctl::Count},
      {"unfinished (step cap)", &Label31, Ctl::Label31, nullptr, Ctl::Count},
      {"|b0|/2 = 0", &Label70, Ctl::Label70, nullptr, Ctl::Count},
      {"|b0|/2 > 0", &Label71, Ctl::Label71, nullptr, Ctl::Count},
      {"|b0|/2 = 1", &Label87, Ctl::Label87, &Label88, Ctl::Label88},
      {"|b0|/2 = 2..4", &Label89, Ctl::Label89, &Label93, Ctl::Label93},
      {"|b0|/2 >= 5", &Label94, Ctl::Label94, &Label95, Ctl::Label95},
      {"0, a cell kept", &Label72, Ctl::Label72, &Label73, Ctl::Label73},
      {"0, T1 = T2 = 3", &Label75, Ctl::Label75, nullptr, Ctl::Count},
      {"0, T1 even", &Label79, Ctl::Label79, &Label82, Ctl::Label82},
      {"0, T1 odd", &Label84, Ctl::Label84, &Label85, Ctl::Label85},
  };
  // The column headings sit at x 200 and 280, the same x values as the runs and average labels
  // below them.
  caption(p, "runs", 200, 32, 60, 16)->setStyleSheet("color: gray");
  caption(p, "average T1", 280, 32, 80, 16)->setStyleSheet("color: gray");
  // The rows start at y 52 and step by 22. After the 11 rows, y is 52 + 11*22 = 294, so "length
  // range" lands at 302..318, inside the panel's 353 pixels.
  int y = 52;
  for (const Row& r : rows) {
    caption(p, r.text, 24, y, 170, 16);
    *r.runs = make<QLabel>(r.runsId, p);
    place(*r.runs, 200, y, 70, 16);
    // A row without an average label leaves its average column empty.
    if (r.average) {
      *r.average = make<QLabel>(r.averageId, p);
      place(*r.average, 280, y, 70, 16);
    }
    y += 22;
  }
  caption(p, "length range", 24, y + 8, 170, 16);
  NAMED(Label109, QLabel, p);
  place(Label109, 200, y + 8, 40, 16);
  NAMED(Label110, QLabel, p);
  place(Label110, 280, y + 8, 40, 16);
}

void TForm1::buildMaskPanels() {
  // Left-hand distances read outwards to the left, 10 9 8 7, so the row
  // continues the left row of "Mask"; the right-hand ones continue its
  // right row, 7 8 9 10.
  NAMED(Panel7, QFrame, surface_);
  // Both panels hang directly on surface_, so their positions are surface coordinates, not
  // positions inside the D Work group.
  raisedPanel(Panel7);
  place(Panel7, 0, 128, 145, 33);
  QCheckBox** left[] = {&CheckBox12, &CheckBox11, &CheckBox10, &CheckBox9};
  const Ctl leftIds[] = {Ctl::CheckBox12, Ctl::CheckBox11, Ctl::CheckBox10, Ctl::CheckBox9};
  NAMED(Panel6, QFrame, surface_);
  raisedPanel(Panel6);
  place(Panel6, 352, 152, 145, 33);
  QCheckBox** right[] = {&CheckBox20, &CheckBox21, &CheckBox22, &CheckBox23};
  const Ctl rightIds[] = {Ctl::CheckBox20, Ctl::CheckBox21, Ctl::CheckBox22, Ctl::CheckBox23};
  // Box i sits at x = 4 + i*35, so the last one starts at 109. Panel7 numbers its boxes 10 - i
  // (10, 9, 8, 7) and Panel6 numbers them 7 + i (7, 8, 9, 10).
  for (int i = 0; i < 4; ++i) {
    *left[i] = make<QCheckBox>(leftIds[i], QString::number(10 - i), Panel7);
    place(*left[i], 4 + i * 35, 8, 35, 17);
    *right[i] = make<QCheckBox>(rightIds[i], QString::number(7 + i), Panel6);
    place(*right[i], 4 + i * 35, 8, 35, 17);
  }
  // The two "11" boxes are placed on their own, after the loop, at x 4 in Panel7 and x 106 in
  // Panel6.
  NAMED(CheckBox13, QCheckBox, "11", Panel7);
  place(CheckBox13, 4, 8, 35, 17);
  NAMED(CheckBox24, QCheckBox, "11", Panel6);
  place(CheckBox24, 106, 8, 35, 17);
}

// Creates the panel and its "Int." caption; no other control is put in it here.
void TForm1::buildResearchPanel() {
  NAMED(Panel2, QFrame, surface_);
  raisedPanel(Panel2);
  place(Panel2, 232, 560, 457, 110);
  caption(Panel2, "Int.", 8, 6, 60, 16);
}

void TForm1::buildTheory() {
  NAMED(GroupBoxTheory, QGroupBox, "Theory", surface_);
  opaque(GroupBoxTheory);
  place(GroupBoxTheory, 232, 200, 440, 170);
  QWidget* g = GroupBoxTheory;
  // The radio groups are stacked down the left: Predictoms at y 18..88 and Border at y 92..144.
  NAMED(RadioGroup12, RadioGroup, g);
  RadioGroup12->setTitle("Predictoms");
  RadioGroup12->setItems({"NOT", "Marker Work", "Direct Work 3"});
  place(RadioGroup12, 8, 18, 130, 70);
  NAMED(RadioGroup2, RadioGroup, g);
  RadioGroup2->setTitle("Border");
  RadioGroup2->setItems({"Frozen A", "Circle"});
  place(RadioGroup2, 8, 92, 130, 52);
  NAMED(CheckBox36, QCheckBox, "Marker 36", g);
  place(CheckBox36, 146, 20, 90, 17);
  NAMED(CheckBox37, QCheckBox, "DrRab 37", g);
  place(CheckBox37, 146, 40, 90, 17);
  // The label beside "Check": the random line writes "X" into it.
  caption(g, "Check", 146, 64, 40, 16, "LabelCheckCaption");
  NAMED(LabelCheck, QLabel, g);
  place(LabelCheck, 190, 64, 48, 16);
  struct Command {
    QPushButton** member;
    Ctl id;
    const char* text;
  };
  // The captions go through fromUtf8 below, so the one caption outside ASCII keeps its characters.
  const Command commands[] = {
      {&Button93, Ctl::Button93, "Clear 93"},
      {&Button127, Ctl::Button127, "Do from mask"},
      {&Button129, Ctl::Button129, "Do from mask"},
      {&Button122, Ctl::Button122, "Nac 122"},
      {&Button119, Ctl::Button119, "D Theory +R 119"},
      {&Button101, Ctl::Button101, "Button101"},
      {&Button5, Ctl::Button5, "M A =0 5"},
      {&Button3, Ctl::Button3, "Пок (3)"},
      {&Button103, Ctl::Button103, "Button103"},
  };
  // The count of 9 must match the commands array. Button i goes to x = 244 + (i%2)*96 and y = 18 +
  // (i/2)*28. For example, i = 8 lands at x 244, y 130 and ends at 154, inside the box's 170
  // pixels.
  for (int i = 0; i < 9; ++i) {
    *commands[i].member = make<QPushButton>(commands[i].id, QString::fromUtf8(commands[i].text), g);
    place(*commands[i].member, 244 + (i % 2) * 96, 18 + (i / 2) * 28, 92, 24);
  }
}

// Each control reaches the slot named after its handler; the string form of
// connect lets one loop serve them all, and a missing slot shows up at once.
void TForm1::wireControls() {
  // Visits every id from 0 up to kControlCount - 1. An id with no registered object is skipped, so
  // this must run after all the builders.
  for (int i = 0; i < quorvan::kControlCount; ++i) {
    const auto id = static_cast<Ctl>(i);
    QObject* o = control(id);
    if (!o) continue;
    // The slot name is this base name plus a fixed suffix: "Click()", "Change()" or "Timer()"
    // depending on the kind.
    const QByteArray name = quorvan::controlName(id);
    const char* signal = nullptr;
    QByteArray slot;
    switch (quorvan::controlKind(id)) {
      case Kind::Button:
        // clicked() fires on a user click but not on setChecked() or other programmatic changes,
        // so setting a box's state from code does not re-enter its handler.
        signal = SIGNAL(clicked());
        slot = name + "Click()";
        break;
      case Kind::CheckBox:
        signal = SIGNAL(clicked());
        slot = name + "Click()";
        break;
      case Kind::RadioGroup:
        // The handlers take no arguments. Qt's string form of connect accepts a slot with fewer
        // parameters than the signal, so the int is dropped.
        signal = SIGNAL(itemClicked(int));
        slot = name + "Click()";
        break;
      case Kind::Edit:
        // textEdited, unlike textChanged, is not emitted by setText(), so writing a value into an
        // edit from code does not run its Change handler.
        signal = SIGNAL(textEdited(QString));
        slot = name + "Change()";
        break;
      case Kind::UpDown:
        signal = SIGNAL(clicked(int));
        slot = name + "Click()";
        break;
      case Kind::MenuItem:
        signal = SIGNAL(triggered());
        slot = name + "Click()";
        break;
      case Kind::Timer:
        signal = SIGNAL(timeout());
        slot = name + "Timer()";
        break;
      // Any other kind gets no connection, and the check just below skips it.
      default: break;
    }
    if (!signal) continue;
    // SLOT() prefixes the code "1" to the signature.
    connect(o, signal, this, ("1" + slot).constData());
  }
  // GroupBox5 is connected outside the kind switch, through ClickableGroupBox's own clicked signal
  // and a pointer-to-member slot.
  connect(GroupBox5, &ClickableGroupBox::clicked, this, &TForm1::GroupBox5Click);
}
