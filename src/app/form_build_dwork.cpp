// "D Work": the automatic test, the mask and the analysis window, the
// result counts and the Resolution Table panels.
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/form_build.h"
#include "app/panel_menu.h"
#include "app/surface.h"

using form::caption;
using form::opaque;
using form::place;
using quorvan::Ctl;

namespace {

// Hands back the same edit after right-aligning its text, so a call can wrap make<QLineEdit>() and
// the member is assigned the styled edit in one expression.
QLineEdit* smallEdit(QLineEdit* e) {
  e->setAlignment(Qt::AlignRight);
  return e;
}

}  // namespace

// Builds the "D Work" group on surface_ and fills it from top to bottom through the sub-builders,
// each given the group as parent. Qt stacks sibling widgets in the order they are created, so a
// later builder's widgets lie above an earlier one's wherever they overlap.
void TForm1::buildDWork() {
  // NAMED expands to GroupBox16 = make<QGroupBox>(Ctl::GroupBox16, "D Work", surface_), which
  // creates the box and registers it under its id in one step.
  NAMED(GroupBox16, QGroupBox, "D Work", surface_);
  opaque(GroupBox16);
  // Every position given to a child below is relative to this box: x 72, y 0 on the surface, 705
  // wide, 681 high.
  place(GroupBox16, 72, 0, 705, 681);
  // The sub-builders take a plain QWidget* parent, so each one can be handed any container.
  QWidget* d = GroupBox16;

  // The top strip fills from left to right: Parameters spans x 6..246, N total 250..328 and Cnfrol
  // 332..540, which leaves x 546 onwards for the Start test captions and buttons.
  buildParameters(d);
  buildNTotal(d);
  buildCnfrol(d);

  // A width of -1 makes caption() take the label's size hint. The two captions sit 14 pixels apart
  // and read as one two-line instruction.
  caption(d, "Choose mask ", 546, 18, -1, 14, "LabelChooseMask");
  caption(d, "and press Start test ", 546, 32, -1, 14, "LabelPressStartTest");
  // The three buttons run from x 546: Start test ends at 620, Stop spans 624..660 and Clear
  // 664..700, which stays inside the box's 705 pixels.
  NAMED(Button125, QPushButton, "Start test", d);
  place(Button125, 546, 54, 74, 24);
  NAMED(Button126, QPushButton, "Stop", d);
  place(Button126, 624, 54, 36, 24);
  NAMED(Button124, QPushButton, "Clear", d);
  place(Button124, 664, 54, 36, 24);

  // The second band starts near y 100 (Mask, Npoint, Offsets), the results at 202, Compare at 296
  // and the text panels at 360.
  buildMask(d);
  buildNpoint(d);
  buildOffsets(d);
  buildResultsCr(d);
  buildRes(d);
  buildCompare(d);
  buildPanels(d);
}

void TForm1::buildParameters(QWidget* parent) {
  NAMED(GroupBox17, QGroupBox, "Parameters", parent);
  opaque(GroupBox17);
  place(GroupBox17, 6, 14, 240, 84);
  QWidget* g = GroupBox17;
  // Each call creates and registers one edit, stores it in the TForm1 member passed by reference,
  // and puts its caption on the left. The cell lies at x = 6 + col*64 and y = 18 + row*21. For
  // example, Edit47 (col 1, row 1) gets x 70 and y 39, so its edit sits at 99..131 and its
  // 29-pixel caption at 70..99.
  auto edit = [&](QLineEdit*& member, Ctl id, const char* label, int col, int row) {
    const int x = 6 + col * 64, y = 18 + row * 21;
    member = smallEdit(make<QLineEdit>(id, g));
    place(member, x + 29, y, 32, 19);
    // setBuddy ties the caption to the edit, so the caption's mnemonic moves keyboard focus to the
    // edit.
    caption(g, label, x, y + 1, 29)->setBuddy(member);
  };
  edit(Edit45, Ctl::Edit45, "N0=", 0, 0);
  edit(Edit46, Ctl::Edit46, "dN0=", 1, 0);
  edit(Edit51, Ctl::Edit51, "N0=", 0, 1);
  edit(Edit47, Ctl::Edit47, "NB=", 1, 1);
  edit(Edit48, Ctl::Edit48, "C=", 0, 2);
  // Column 1's edits end at x 131, so the hints start just right of them at 134. "C < 3000" sits
  // beside row 2, where column 0 ends at 67.
  caption(g, "N0 + dN0 < 150", 134, 19, 104, 16, "LabelHintLength");
  caption(g, "C < 3000", 72, 61, 70, 16, "LabelHintRows");
  // The check box fills the free slot right of row 1's edits.
  NAMED(CheckBox40, QCheckBox, "Auto", g);
  place(CheckBox40, 134, 39, 70, 18);
}

// Label138 and Label139 are created without text; the "Not. ret" caption between them is the only
// fixed text in this group.
void TForm1::buildNTotal(QWidget* parent) {
  NAMED(GroupBoxNTotal, QGroupBox, "N total", parent);
  opaque(GroupBoxNTotal);
  place(GroupBoxNTotal, 250, 14, 78, 84);
  NAMED(Label138, QLabel, GroupBoxNTotal);
  place(Label138, 10, 18, 64, 16);
  caption(GroupBoxNTotal, "Not. ret", 10, 40, 64, 16, "LabelNotReturned");
  NAMED(Label139, QLabel, GroupBoxNTotal);
  place(Label139, 10, 58, 64, 16);
}

// The four check boxes stack down the left edge at 16-pixel steps. The value labels fill x
// 106..202 on the right.
void TForm1::buildCnfrol(QWidget* parent) {
  NAMED(GroupBoxCnfrol, QGroupBox, "Cnfrol", parent);
  opaque(GroupBoxCnfrol);
  place(GroupBoxCnfrol, 332, 14, 208, 84);
  QWidget* g = GroupBoxCnfrol;
  NAMED(CheckBox43, QCheckBox, "Not Draw", g);
  place(CheckBox43, 6, 15, 98, 17);
  NAMED(CheckBox44, QCheckBox, "Ri or Dr", g);
  place(CheckBox44, 6, 31, 98, 17);
  NAMED(CheckBox42, QCheckBox, "CheckBox42", g);
  place(CheckBox42, 6, 47, 98, 17);
  NAMED(CheckBox38, QCheckBox, "CheckBox38", g);
  place(CheckBox38, 6, 63, 98, 17);
  NAMED(Label159, QLabel, g);
  place(Label159, 130, 17, 72, 16);
  // The 24-pixel caption ends at x 130, exactly where Label159 begins.
  caption(g, "K1=", 106, 17, 24)->setBuddy(Label159);
  NAMED(Label160, QLabel, g);
  place(Label160, 130, 33, 72, 16);
  caption(g, "K2=", 106, 33, 24)->setBuddy(Label160);
  // Label221..Label224 form a 2×2 block of value labels under K1 and K2, with no captions.
  NAMED(Label221, QLabel, g);
  place(Label221, 106, 49, 46, 16);
  NAMED(Label222, QLabel, g);
  place(Label222, 154, 49, 48, 16);
  NAMED(Label223, QLabel, g);
  place(Label223, 106, 65, 46, 16);
  NAMED(Label224, QLabel, g);
  place(Label224, 154, 65, 48, 16);
}

// Distances 1..6; 7..10 sit in Panel7 (left) and Panel6 (right), which line
// up with the two rows here.
void TForm1::buildMask(QWidget* parent) {
  NAMED(GroupBoxMask, QGroupBox, "Mask", parent);
  opaque(GroupBoxMask);
  place(GroupBoxMask, 76, 102, 204, 96);
  QWidget* g = GroupBoxMask;
  caption(g, "Left-", 8, 13, 60, 14, "LabelLeftMask");
  caption(g, "-Right", 8, 45, 60, 14, "LabelRightMask");
  // The left row's numbers run 6 down to 1, so the distance grows outwards to the left. leftIds
  // must list the ids in the same order as left, since index i pairs a member with its id.
  QCheckBox** left[] = {&CheckBox8, &CheckBox7, &CheckBox6, &CheckBox5, &CheckBox4, &CheckBox3};
  const Ctl leftIds[] = {Ctl::CheckBox8, Ctl::CheckBox7, Ctl::CheckBox6,
                         Ctl::CheckBox5, Ctl::CheckBox4, Ctl::CheckBox3};
  QCheckBox** right[] = {&CheckBox14, &CheckBox15, &CheckBox16, &CheckBox17, &CheckBox18, &CheckBox19};
  const Ctl rightIds[] = {Ctl::CheckBox14, Ctl::CheckBox15, Ctl::CheckBox16,
                          Ctl::CheckBox17, Ctl::CheckBox18, Ctl::CheckBox19};
  // Box i sits at x = 4 + i*29. The last box, i = 5, starts at 149 and ends at 178, where the "="
  // captions begin.
  for (int i = 0; i < 6; ++i) {
    *left[i] = make<QCheckBox>(leftIds[i], QString::number(6 - i), g);
    place(*left[i], 4 + i * 29, 27, 29, 17);
    *right[i] = make<QCheckBox>(rightIds[i], QString::number(i + 1), g);
    place(*right[i], 4 + i * 29, 59, 29, 17);
  }
  // Each "=" caption is followed by a 16-pixel value label at x 186, one per row.
  caption(g, "=", 178, 28, 8);
  NAMED(Label107, QLabel, g);
  place(Label107, 186, 28, 16, 16);
  caption(g, "=", 178, 60, 8);
  NAMED(Label108, QLabel, g);
  place(Label108, 186, 60, 16, 16);
}

void TForm1::buildNpoint(QWidget* parent) {
  NAMED(RadioGroup15, RadioGroup, parent);
  RadioGroup15->setTitle("Npoint");
  RadioGroup15->setItems({"3", "4", "5", "6", "7", "8", "9"}, 4);
  // opaque() always fills the background. Its title-strip painting applies only if RadioGroup
  // derives from QGroupBox.
  opaque(RadioGroup15);
  place(RadioGroup15, 284, 100, 142, 50);
}

void TForm1::buildOffsets(QWidget* parent) {
  NAMED(GroupBoxOffsets, QGroupBox, "Offsets", parent);
  opaque(GroupBoxOffsets);
  place(GroupBoxOffsets, 430, 102, 270, 96);
  QWidget* g = GroupBoxOffsets;
  // One edit per cell: the member to set, its registered id, and an optional caption.
  struct Cell {
    QLineEdit** member;
    Ctl id;
    const char* label;
  };
  const Cell cells[] = {
      {&Edit34, Ctl::Edit34, "Sh(0)"}, {&Edit35, Ctl::Edit35, "Sh(1)"}, {&Edit37, Ctl::Edit37, "Sh(2)"},
      {&Edit38, Ctl::Edit38, "Sh(3)"}, {&Edit39, Ctl::Edit39, "Sh(4)"}, {&Edit40, Ctl::Edit40, "Sh(6)"},
      {&Edit41, Ctl::Edit41, "Sh(7)"}, {&Edit42, Ctl::Edit42, "Sh(8)"}, {&Edit43, Ctl::Edit43, "Sh(9)"},
      {&Edit44, Ctl::Edit44, nullptr},
  };
  // The count of 10 must match the cells array. The cells lie four to a row at x = 4 + (i%4)*66
  // and y = 16 + (i/4)*25. For example, i = 5 (Edit40, "Sh(6)") lands at x 70, y 41, and its edit
  // at 103.
  for (int i = 0; i < 10; ++i) {
    const int x = 4 + (i % 4) * 66, y = 16 + (i / 4) * 25;
    *cells[i].member = smallEdit(make<QLineEdit>(cells[i].id, g));
    place(*cells[i].member, x + 33, y, 30, 20);
    // A null label leaves the cell without a caption, as happens for Edit44.
    if (cells[i].label) caption(g, cells[i].label, x, y + 2, 33)->setBuddy(*cells[i].member);
  }
  // 4 + 2*66 = 136 and 4 + 3*66 = 202 are the x positions of grid columns 2 and 3. At y 66..67
  // they lie on the third row, where cells 8 and 9 only fill columns 0 and 1.
  NAMED(CheckBox41, QCheckBox, ">>", g);
  place(CheckBox41, 4 + 2 * 66, 67, 44, 17);
  NAMED(CheckBox45, QCheckBox, "<<", g);
  place(CheckBox45, 4 + 3 * 66, 67, 44, 17);
  NAMED(CheckBox46, QCheckBox, "Auto", g);
  place(CheckBox46, 4 + 3 * 66, 67, 60, 17);
  NAMED(Edit33, QLineEdit, g);
  place(Edit33, 4 + 2 * 66, 66, 30, 20);
}

void TForm1::buildResultsCr(QWidget* parent) {
  NAMED(GroupBoxResultsCr, QGroupBox, "RESULTS (Cr)", parent);
  opaque(GroupBoxResultsCr);
  place(GroupBoxResultsCr, 6, 202, 250, 90);
  QWidget* g = GroupBoxResultsCr;
  NAMED(Label156, QLabel, g);
  place(Label156, 8, 15, 110, 15);
  NAMED(Label58, QLabel, g);
  place(Label58, 128, 15, 110, 15);
  // Gray row captions run down the left edge, and each row holds three value labels.
  const char* rows[] = {"+", "-", "U", "d"};
  // cells and ids are parallel [4][3] tables: entry [r][c] of one must name the same control as
  // [r][c] of the other.
  QLabel** cells[4][3] = {{&Label169, &Label170, &Label171},
                          {&Label173, &Label174, &Label175},
                          {&Label140, &Label157, &Label158},
                          {&Label165, &Label166, &Label167}};
  const Ctl ids[4][3] = {{Ctl::Label169, Ctl::Label170, Ctl::Label171},
                         {Ctl::Label173, Ctl::Label174, Ctl::Label175},
                         {Ctl::Label140, Ctl::Label157, Ctl::Label158},
                         {Ctl::Label165, Ctl::Label166, Ctl::Label167}};
  // Cell (r, c) is placed at x = 22 + c*76 and y = 31 + r*14. For example, the last cell (3, 2)
  // spans x 174..246 and y 73..87, inside the 250×90 box.
  for (int r = 0; r < 4; ++r) {
    caption(g, rows[r], 8, 31 + r * 14, 12, 14)->setStyleSheet("color: gray");
    for (int c = 0; c < 3; ++c) {
      *cells[r][c] = make<QLabel>(ids[r][c], g);
      place(*cells[r][c], 22 + c * 76, 31 + r * 14, 72, 14);
    }
  }
}

void TForm1::buildRes(QWidget* parent) {
  // The column headings s0..s5 are part of the title text, spaced out with blanks, rather than
  // separate captions.
  NAMED(GroupBoxRes, QGroupBox, "Res.     s0         s1         s2           s3         s4         s5     ",
        parent);
  opaque(GroupBoxRes);
  place(GroupBoxRes, 262, 202, 438, 90);
  QWidget* g = GroupBoxRes;
  caption(g, "!=0", 8, 24, 24, 16)->setStyleSheet("color: gray");
  caption(g, "=0", 8, 48, 24, 16)->setStyleSheet("color: gray");
  QLabel** upper[] = {&Label168, &Label183, &Label184, &Label185, &Label186, &Label187};
  const Ctl upperIds[] = {Ctl::Label168, Ctl::Label183, Ctl::Label184,
                          Ctl::Label185, Ctl::Label186, Ctl::Label187};
  QLabel** lower[] = {&Label182, &Label188, &Label189, &Label190, &Label191, &Label192};
  const Ctl lowerIds[] = {Ctl::Label182, Ctl::Label188, Ctl::Label189,
                          Ctl::Label190, Ctl::Label191, Ctl::Label192};
  // Column c sits at x = 36 + c*56, so c = 5 spans 316..370. The upper row is at y 24, the lower
  // at y 48.
  for (int c = 0; c < 6; ++c) {
    *upper[c] = make<QLabel>(upperIds[c], g);
    place(*upper[c], 36 + c * 56, 24, 54, 16);
    *lower[c] = make<QLabel>(lowerIds[c], g);
    place(*lower[c], 36 + c * 56, 48, 54, 16);
  }
  // Label193 starts at 36 + 6*56 = 372, the slot after the last column. At y 36 it sits midway
  // between the two rows.
  NAMED(Label193, QLabel, g);
  place(Label193, 36 + 6 * 56, 36, 50, 16);
}

void TForm1::buildCompare(QWidget* parent) {
  NAMED(GroupBox20, QGroupBox, "Compare", parent);
  opaque(GroupBox20);
  place(GroupBox20, 6, 296, 694, 60);
  QWidget* g = GroupBox20;
  // Describes one table line: its name, the count label, eight offset labels, and the columns and
  // rows labels. Each member pointer is paired with the id it is registered under.
  struct Row {
    const char* name;
    QLabel** n;
    Ctl nId;
    QLabel** offsets[8];
    Ctl offsetIds[8];
    QLabel** columns;
    Ctl columnsId;
    QLabel** rows;
    Ctl rowsId;
  };
  const Row rows[] = {
      {"1",
       &Label198,
       Ctl::Label198,
       {&Label200, &Label201, &Label202, &Label203, &Label204, &Label205, &Label206, &Label207},
       {Ctl::Label200, Ctl::Label201, Ctl::Label202, Ctl::Label203, Ctl::Label204, Ctl::Label205,
        Ctl::Label206, Ctl::Label207},
       &Label194,
       Ctl::Label194,
       &Label195,
       Ctl::Label195},
      {"2",
       &Label199,
       Ctl::Label199,
       {&Label208, &Label209, &Label210, &Label211, &Label212, &Label213, &Label214, &Label215},
       {Ctl::Label208, Ctl::Label209, Ctl::Label210, Ctl::Label211, Ctl::Label212, Ctl::Label213,
        Ctl::Label214, Ctl::Label215},
       &Label196,
       Ctl::Label196,
       &Label197,
       Ctl::Label197},
  };
  for (int r = 0; r < 2; ++r) {
    // Table 1 takes y 16 and Table 2 takes y 36.
    const int y = 16 + r * 20;
    caption(g, QString("Table %1:").arg(rows[r].name), 8, y, 46, 16)->setStyleSheet("color: gray");
    *rows[r].n = make<QLabel>(rows[r].nId, g);
    place(*rows[r].n, 56, y, 24, 16);
    // Offset k is placed at x = 84 + k*26, so k = 7 ends at 288, just before the columns label at
    // 300.
    for (int k = 0; k < 8; ++k) {
      *rows[r].offsets[k] = make<QLabel>(rows[r].offsetIds[k], g);
      (*rows[r].offsets[k])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      place(*rows[r].offsets[k], 84 + k * 26, y, 22, 16);
    }
    *rows[r].columns = make<QLabel>(rows[r].columnsId, g);
    place(*rows[r].columns, 300, y, 40, 16);
    *rows[r].rows = make<QLabel>(rows[r].rowsId, g);
    place(*rows[r].rows, 344, y, 44, 16);
  }
  // Label216 and Label218 sit at x 400, one on each table's line.
  NAMED(Label216, QLabel, g);
  place(Label216, 400, 16, 50, 16);
  NAMED(Label218, QLabel, g);
  place(Label218, 400, 36, 50, 16);
  // Right of the counts: the copies and the temp file above, the options
  // and the comparisons below; the Show buttons are hidden under them.
  NAMED(Button137, QPushButton, "1 => 2", g);
  place(Button137, 454, 13, 44, 21);
  NAMED(Button136, QPushButton, "2 <= U", g);
  place(Button136, 500, 13, 46, 21);
  NAMED(Button139, QPushButton, "R1 -> temp", g);
  place(Button139, 548, 13, 76, 21);
  NAMED(Label278, QLabel, g);
  place(Label278, 628, 16, 62, 16);
  NAMED(CheckBox39, QCheckBox, "+tem", g);
  place(CheckBox39, 454, 37, 54, 17);
  NAMED(Button141, QPushButton, "Comp.P", g);
  place(Button141, 508, 36, 52, 21);
  NAMED(Button135, QPushButton, "Comp P (20", g);
  place(Button135, 562, 36, 74, 21);
  NAMED(Button132, QPushButton, "Comp.+", g);
  place(Button132, 638, 36, 50, 21);
  NAMED(Button130, QPushButton, "Show RT1", g);
  place(Button130, 548, 36, 50, 20);
  NAMED(Button131, QPushButton, "Show Rt2", g);
  place(Button131, 600, 36, 50, 20);
  NAMED(Button133, QPushButton, "Show RTU", g);
  place(Button133, 652, 36, 36, 20);
}

// Three columns of class 0, 1, 2; the lower halves carry classes 3, 4, 5
// when the one-panel-per-class layout shows them.
void TForm1::buildPanels(QWidget* parent) {
  // The six text panels use the same parallel-array pairing of member and id as the builders
  // above.
  QPlainTextEdit** panels[] = {&RichEdit4, &RichEdit5, &RichEdit6, &RichEdit7, &RichEdit8, &RichEdit9};
  const Ctl ids[] = {Ctl::RichEdit4, Ctl::RichEdit5, Ctl::RichEdit6,
                     Ctl::RichEdit7, Ctl::RichEdit8, Ctl::RichEdit9};
  for (int i = 0; i < 6; ++i) {
    auto* p = make<QPlainTextEdit>(ids[i], parent);
    p->setReadOnly(true);
    p->setLineWrapMode(QPlainTextEdit::NoWrap);
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setStyleHint(TypeWriter) lets Qt fall back to a fixed-pitch font if no "Monospace" family is
    // found, so the tables keep their columns.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(11);
    p->setFont(mono);
    // The callback turns the menu's choice into a click on an export item: 1 goes to table 1, 2 to
    // table 2, and any other value to table U.
    addCopyMenu(p, [this](int which) {
      click(which == 1 ? Ctl::ExportTable1 : which == 2 ? Ctl::ExportTable2 : Ctl::ExportTableU);
    });
    // The upper panels span y 360..675. The lower ones span 518..675, the bottom half of the same
    // column, and they were created later. For example, RichEdit7 (i = 3) covers the lower half of
    // RichEdit4 in column 0.
    const int column = i % 3;
    if (i < 3)
      place(p, 6 + column * 176, 360, 172, 315);
    else
      place(p, 6 + column * 176, 518, 172, 157);
    *panels[i] = p;
  }
  // The three columns end at 6 + 2*176 + 172 = 530, so the picture starts at 532.
  NAMED(Image9, QLabel, parent);
  Image9->setPixmap(QPixmap(":/pictures/image9.bmp"));
  // setScaledContents stretches the bitmap to the 169×185 frame, whatever the file's own size.
  Image9->setScaledContents(true);
  Image9->setFrameShape(QFrame::Box);
  place(Image9, 532, 360, 169, 185);

  // The analysis dumps "F(3)" and "F(2)" are wide; they get the free
  // right-hand column of the window below "Initial".
  QPlainTextEdit** dumps[] = {&RichEdit3, &RichEdit10};
  const Ctl dumpIds[] = {Ctl::RichEdit3, Ctl::RichEdit10};
  for (int i = 0; i < 2; ++i) {
    // These two are children of surface_, not of the D Work group, so their coordinates are
    // surface coordinates. x 784 lies right of the group's edge at 72 + 705 = 777.
    auto* p = make<QPlainTextEdit>(dumpIds[i], surface_);
    p->setReadOnly(true);
    p->setLineWrapMode(QPlainTextEdit::NoWrap);
    addCopyMenu(p);
    place(p, 784, 408 + i * 98, 233, 94);
    *dumps[i] = p;
  }
}
