// What a control does, where its caption does not say: the two "Stop"
// buttons of "Manage", the two "-" of "Step work", the "m" switches, "C="
// and the captions that are only a design name. A caption label beside an
// edit says what its edit says.
#include <QLabel>
#include <QTextDocument>

#include "app/form_build.h"

namespace {

// One tooltip entry: `name` is the object name of the widget to look up at run time, and `text` is
// the tooltip in UTF-8. Both fields point to string literals, which is what lets the table below
// be constexpr.
struct Tip {
  const char* name;
  const char* text;
};

// clang-format off
constexpr Tip kTips[] = {
    // "Manage" and "Step work" in "Single Work"
    {"Button6", "Run both lines on the 1 ms step timer"},
    {"Button7", "Full stop: the step timer, the batch of \"Timer10\" and every research timer stop, "
                "and \"Manage\" turns grey again"},
    {"Button140", "Pause: only the step timer stops; \"GO\" goes on from the same step"},
    {"Button10", "Exchange C and B in the direct line and turn time around"},
    {"Button1", "One step of both lines"},
    {"Button57", "One step with time turned back; the line itself is not exchanged"},
    {"Button72", "Eight steps backwards (C and B exchanged around each), then seven steps forwards"},
    // the display switches
    {"CheckBox33", "Checked: the space-time diagram, one row per step. Clear: the feeding view, "
                   "each cell at the height of its weight, which records the marks the analysis reads"},
    {"CheckBox34", "Ordinary view: draw the direct line"},
    {"CheckBox35", "CheckBox35: ordinary view, draw the dual line"},
    {"CheckBox1", "mA: feeding view, draw the direct line's A cells (red rings) and record their A marks"},
    {"CheckBox2", "mB: feeding view, draw the direct line's B cells (black rings)"},
    {"CheckBox29", "mC: feeding view, draw the direct line's C cells (black discs) and record their C marks"},
    {"CheckBox30", "mdA: feeding view, draw the dual line's A cells (blue rings) and record their A marks"},
    {"CheckBox31", "mdB: feeding view, draw the dual line's B cells (black rings)"},
    {"CheckBox32", "mdC: feeding view, draw the dual line's C cells (black discs) and record their C marks"},
    {"Button16", "Button16: a button of the research experiments; nothing here answers it"},
    {"CheckBox43", "Feeding view: record the marks but draw nothing, the fastest way to test. "
                   "Clear it to see the run (View > Diagram shows all of it)"},
    {"CheckBox44", "Ri or Dr: a switch of the research experiments; runs, the test and the tables ignore it"},
    {"CheckBox42", "CheckBox42: a switch of the research experiments; runs, the test and the tables ignore it"},
    {"CheckBox38", "CheckBox38: a switch of the research experiments; runs, the test and the tables ignore it"},
    {"CheckBox40", "Auto: has no effect"},
    // the automatic test
    {"Button126", "Stop the automatic test; the trial under way stays where it is and is not analysed"},
    {"Button124", "Empty the result panels and counts, and the pattern table of the chosen Npoint"},
    {"Edit45", "N0: the shortest line of a trial"},
    {"Edit46", "dN0: a trial's length is N0 .. N0 + dN0 - 1"},
    {"Edit51", "N0: the fewest B cells a trial draws"},
    {"Edit47", "NB: a trial draws N0 .. N0 + NB - 1 B cells"},
    {"Edit48", "C: marks are recorded in rows 0 .. C - 1 (a cell's row is half its weight). During the "
               "test a trial whose marks reach row C is cut off, as it might never end by itself: it "
               "counts under \"Not. ret\" and its marks below row C still go to the analysis"},
    {"Label139", "Trials cut off at \"C=\" since the last Clear"},
    {"LabelNotReturned", "Trials cut off at \"C=\" since the last Clear"},
    {"Label138", "Trials started since the last Clear"},
    // "Cnfrol": the counts of the construction
    {"Label159", "K1: record rows of the last run"},
    {"Label160", "K2: record rows of the last run that added combinations"},
    {"Label221", "Seed cells of the last run"},
    {"Label222", "Combinations the last run added"},
    {"Label223", "Seed cells of the last run that added combinations"},
    {"Label224", "Combinations that run added"},
    // the mask and the analysis window
    {"Label107", "Mask code of the left side: bit d - 1 for distance d"},
    {"Label108", "Mask code of the right side: bit d - 1 for distance d"},
    {"Edit34", "Sh(0): offset of point 0, in cells to the right of the analysed cell (left when negative)"},
    {"Edit35", "Sh(1): offset of point 1, in cells to the right of the analysed cell (left when negative)"},
    {"Edit37", "Sh(2): offset of point 2, in cells to the right of the analysed cell (left when negative)"},
    {"Edit38", "Sh(3): offset of point 3, in cells to the right of the analysed cell (left when negative)"},
    {"Edit39", "Sh(4): offset of point 4, in cells to the right of the analysed cell (left when negative)"},
    {"Edit40", "Sh(6): offset of point 5, in cells to the right of the analysed cell (left when negative)"},
    {"Edit41", "Sh(7): offset of point 6, in cells to the right of the analysed cell (left when negative)"},
    {"Edit42", "Sh(8): offset of point 7, in cells to the right of the analysed cell (left when negative)"},
    {"Edit43", "Sh(9): offset of point 8, in cells to the right of the analysed cell (left when negative)"},
    {"Edit44", "Offset of point 9, in cells to the right of the analysed cell (left when negative)"},
    {"CheckBox41", ">>: points taken from the mask left to right, point 0 first"},
    {"CheckBox45", "<<: points taken from the mask right to left, point 0 first"},
    // "Compare"
    {"Button137", "Copy table 1 into table 2"},
    {"Button136", "Copy table U into table 2"},
    {"Button139", "Save table 1 to RT/rtemp.dat"},
    {"Label278", "Label278: shows 1000 once \"R1 -> temp\" has saved table 1"},
    {"CheckBox39", "+tem: \"Comp.P\" also saves the shared combinations to RT/rtemp.dat"},
    {"Button141", "Compare tables 1 and 2 and keep the combinations they share in table U"},
    {"Button135", "Compare twice: the shared combinations go to table 2, table 1 comes back from "
                  "RT/rtemp.dat, and the two are compared again"},
    {"Label216", "Rows of table U"},
    {"Label218", "Size of the union of tables 1 and 2"},
    // "Initial", "Scale"
    {"Edit7", "NB: B cells that \"Random\" places"},
    {"Edit49", "Cell width in pixels"},
    {"Edit50", "Cell height in pixels"},
    {"UpDown8", "Feeding view and grids: the weight drawn at the top of the window"},
    // the research panel's hidden commands, should they ever show
    {"Button101", "Button101: builds the Resolution Table from the last analysis"},
    {"Button103", "Button103: sets up the next trial of the automatic test"},
};
// clang-format on

}  // namespace

// Runs in two passes, and the order matters: the first pass gives widgets their own tips, and the
// second copies those tips onto the caption labels. The lookups are by object name, so this only
// works after the builders have created and named the widgets.
void TForm1::addToolTips() {
  for (const Tip& t : kTips) {
    // findChild searches every descendant of the window, not only its direct children. If two
    // widgets shared a name, only the first one found would get the tip.
    auto* w = findChild<QWidget*>(QString::fromLatin1(t.name));
    // A name with no widget is skipped without any message, so a misspelled name in kTips simply
    // leaves its widget without a tip.
    if (!w) continue;
    // A long tip as rich text, which the tooltip wraps; plain text stays on
    // one line however long it is.
    const QString text = QString::fromUtf8(t.text);
    // The length is counted in UTF-16 units. For example, "One step of both lines" (22 characters)
    // stays plain text, while Button7's text, which is well over 60 characters, becomes rich text
    // with normal white space so the tooltip wraps it. Converting also escapes characters such as
    // < and &, so they show as typed.
    w->setToolTip(text.size() > 60 ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text);
  }
  // A caption beside an edit ("C=", "N0=", "Sh(3)") says what its edit says.
  for (QLabel* label : findChildren<QLabel*>()) {
    // A label that already got a tip from kTips keeps it, as Label139 does, because only an empty
    // tip is replaced. A buddy with no tip of its own gives its label an empty tip, which leaves
    // the label unchanged. findChildren also reaches labels nested inside groups.
    if (label->toolTip().isEmpty() && label->buddy()) label->setToolTip(label->buddy()->toolTip());
  }
}
