/*
 * Shows the program's help as a modal dialog: a fixed text in a read-only box that keeps every
 * line as written, in a monospace font so the indented lists stay in columns, with a single OK
 * button below. The constructor builds all of it and leaves the dialog hidden; a caller shows it,
 * and OK accepts the dialog, which closes it. The width is worked out from the font rather than
 * fixed in pixels, so it follows whatever font the platform picks.
 */
#include "windows/help_window.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The whole help in one string, its lines broken by explicit newlines because the box never wraps.
// Section titles start at the left edge, their text is indented two spaces and lists four or more,
// so the fixed-pitch font lines up the second column of each list. Menus and controls are named by
// their captions in quotes, so a renamed caption needs the same change here. A new line should
// stay within the 76 characters the dialog is sized for, or the reader has to scroll sideways.
constexpr const char* kHelp =
    "Quorvan runs two lines of cells side by side: the direct line and its\n"
    "dual, the same line with A and B exchanged. A cell in state C is active;\n"
    "a cell is fed when a neighbour chosen by the mask is C.\n"
    "\n"
    "Automatic test\n"
    "  1. Tick the mask boxes (Left- and -Right; View > Extended shows\n"
    "     distances 7..10).\n"
    "  2. Choose Npoint, or let the mask choose the analysis window.\n"
    "  3. Press \"Start test\". Each trial draws a random length and seed\n"
    "     count from \"Parameters\", runs to the end and adds its\n"
    "     observations to the Resolution Table panels.\n"
    "  4. \"Stop\" ends the test, \"Clear\" empties the results. The File\n"
    "     menu has the same three commands.\n"
    "\n"
    "Seeing a run\n"
    "  Quorvan starts in the feeding view with \"Not Draw\" checked (group\n"
    "  \"Cnfrol\" in \"D Work\"): runs are recorded for the analysis but not\n"
    "  drawn, the fastest way to test. To see them:\n"
    "  - Clear \"Not Draw\". The feeding view then draws every cell at the\n"
    "    height of its weight. \"Ordinary\" (in \"Single Work\") draws the\n"
    "    space-time diagram instead, one row per step.\n"
    "  - View > Diagram opens a window of its own with the whole drawing,\n"
    "    also what lies under the groups and beyond the main window, and\n"
    "    keeps it up to date while the run goes on. \"Fit\" shows all of\n"
    "    it, \"Fit width\" its whole width, \"1:1\" one pixel for one pixel,\n"
    "    \"Zoom in\" and \"Zoom out\" step between; \"Follow the run\" keeps\n"
    "    the newest rows in view.\n"
    "    Ctrl + wheel zooms, a drag moves the drawing. Its status line\n"
    "    shows the step, and says so when the switches draw nothing.\n"
    "  - View > Main Panel hides \"D Work\" and so uncovers the drawing in\n"
    "    the main window, but \"Not Draw\" and the test buttons go with it\n"
    "    (the File menu keeps the test's commands). The Diagram window\n"
    "    needs no such trade.\n"
    "  - View > Single Work shows \"GO\", the two \"Stop\" (the upper one\n"
    "    stops everything, the lower one the step timer only), \"One st.\",\n"
    "    the two \"-\" steps backwards and the display switches \"mA\" ..\n"
    "    \"mdC\". View > Scale sets the cell size. Every control whose\n"
    "    caption does not say what it does tells it when the mouse rests\n"
    "    on it.\n"
    "  - File > Save picture... (and the same in the Diagram window) writes\n"
    "    the drawing as a PNG file: the whole of it, or the visible part.\n"
    "\n"
    "A trial cut off at \"C=\"\n"
    "  The analysis reads the marks of record rows 0 .. C - 1; a cell is\n"
    "  recorded in the row of half its weight. Many runs would go on for a\n"
    "  very long time or for ever, so during the automatic test a trial\n"
    "  whose marks reach row C is cut off there: it counts under\n"
    "  \"Not. ret\" in \"N total\",\n"
    "  and what it recorded below row C still goes to the analysis. With\n"
    "  the start-up mask and C = 100 most trials end this way; that is how\n"
    "  they end, not a fault. A larger C (below 3000) lets a run go on\n"
    "  longer before the cut.\n"
    "\n"
    "Files\n"
    "  Every file lives in the working directory, the folder Quorvan was\n"
    "  started in (\"make run\" uses lab/):\n"
    "    CA/ca5.dat           the latest random line\n"
    "    CA/ca.dat .. ca4.dat  the lines and squares of File2\n"
    "    RT/rt1.dat, rt2.dat  tables 1 and 2, rewritten after every trial\n"
    "    RT/rtU.dat           table U of the comparison\n"
    "    RT/rtemp.dat         \"R1 -> temp\" and \"+tem\"\n"
    "    MA/mafin.dat         the freeze mask\n"
    "    examp/Exr.dat        the example table\n"
    "    RT_4/, RT_5/, RT_6/  the library of the \"Re N=...\" menus\n"
    "  Quorvan only overwrites files that are there (\"make run\" copies\n"
    "  empty ones into lab/); where one is missing nothing is written and\n"
    "  nothing is said. Pictures go where the save dialog puts them; it\n"
    "  opens in the working directory.\n"
    "\n"
    "Tables\n"
    "  The \"Re N=...\" menus load stored tables into table 1; Explore\n"
    "  saves and reloads tables 1, 2 and U. A right click on a table panel\n"
    "  offers \"Copy\": the panel's text, as shown, to the clipboard.\n"
    "\n"
    "Reading the results\n"
    "  Point values. A cell marked at step s reads (s - 1) mod 3: \"0\", \"1\"\n"
    "  or \"2\" in the direct line, \"-0\", \"-1\" or \"-2\" in the dual line.\n"
    "  A combination is the values at the N points of the analysis window;\n"
    "  its result is the value of the same cell one record row later. The\n"
    "  panels list combinations a line each, e.g. \"  1 -0  2  1\".\n"
    "  \"N total\": the trials started since the last \"Clear\", and under\n"
    "  \"Not. ret\" those cut off at \"C=\".\n"
    "  \"RESULTS (Cr)\", all counted over the whole table since it was\n"
    "  last cleared, after every trial:\n"
    "    Total, Delta  N = 5..9: combinations whose result, the five\n"
    "                  symmetric images of every observation included, is\n"
    "                  1 (N = 5) or 0 (N = 6..9); 0 for N = 3 and 4. Delta\n"
    "                  is its change since the trial before.\n"
    "    row +         combinations with result 0, 1, 2;\n"
    "    row -         those with result -0, -1, -2.\n"
    "    U 0 .. U 2    combinations whose result is c, or whose mirror (every\n"
    "                  value's sign turned: 1 <-> -1) has result -c.\n"
    "    d             how much each U changed since the trial before.\n"
    "  \"Res.\": over the combinations with result 0, how often each value\n"
    "  (columns s0 .. s5 = 0, 1, 2, -0, -1, -2) stands at point 0 (row\n"
    "  \"=0\"; N = 8 and 9 also count their last point there) and at the\n"
    "  points after it, up to point 6 (row \"!=0\"). The value at the right,\n"
    "  N = 5 only: 1 when the last such combination starts with 1.\n"
    "  \"Cnfrol\": K1 the record rows of the last run, K2 those of the last\n"
    "  run that made U grow; to the right, seed cells and U's growth of the\n"
    "  last run (upper row) and of that run (lower row).\n"
    "  \"Compare\": for tables 1 and 2, N, the offsets, the columns (N_) and\n"
    "  rows (Cr_); at the right the rows of table U (CrU) and, below, how\n"
    "  many different combinations tables 1 and 2 hold together after\n"
    "  \"Comp.P\" (rows of both less the pairs they share).\n"
    "\n"
    "Options for long work (all clear at start-up)\n"
    "  View 2 > Full speed: the timers fire as fast as Quorvan can run\n"
    "    them instead of every 1 and 10 ms, a burst of about 15 ms between\n"
    "    repaints. Tables, files and labels come out exactly as at the\n"
    "    usual pace and as in quorvan-lab; labels follow a few times a\n"
    "    second, \"Stop\" answers at once, and the status bar shows the\n"
    "    rate: trials/s in the automatic test, runs/s in the batch\n"
    "    (Initial > Timer10), steps/s otherwise. Clear it for the usual pace.\n"
    "  View 2 > Warnings in a list: each \"Warning\" goes into a list window\n"
    "    with its number, the trial it came from and, with N = 4, a note\n"
    "    that the test halted there, as it does behind the box (the next\n"
    "    run that ends, after \"Random\" say, takes the test up again;\n"
    "    \"Stop\" ends it). Nothing waits for a click. The list comes\n"
    "    back with the next warning when closed; \"Clear list\" empties it,\n"
    "    \"Copy\" puts it on the clipboard as text.\n"
    "  Diagram > Run (Ctrl+R): from the moment it is checked Quorvan keeps\n"
    "    both lines of every step of the run, whatever is drawn, and the\n"
    "    Diagram window shows them: a pixel a cell and a step at 1:1, the\n"
    "    direct line left, the dual right; C red, B blue, A pale sand. \"Fit\"\n"
    "    shows the whole run, a long one several steps to a pixel row (a\n"
    "    cell's colour mixes its states over them, in proportion). \"Save\n"
    "    picture\" writes the whole run; past 16000 steps, as several\n"
    "    pictures of 16000 steps or one of several steps a row. A run keeps\n"
    "    its first million steps; the status line says where it stopped.\n"
    "    While it records, steps take a slower route with the same results;\n"
    "    clear it to drop the record.\n"
    "  File > Export table 1, 2, U... (also a right click on a table panel):\n"
    "    the table with its rows' marks in CSV or JSON, or as a table file,\n"
    "    by the ending of the name (none: .csv). \"quorvan-lab table show\"\n"
    "    and \"table convert\" read them; the status bar says where it went.\n"
    "\n"
    "Keys\n"
    "  F1 this help (in every window)     Ctrl+Q quit\n"
    "  In the Diagram window: Ctrl+R Run, Ctrl+9 Fit, Ctrl+8 Fit width,\n"
    "  Ctrl+0 1:1, Ctrl++ and Ctrl+- zoom, Ctrl+S save picture, Ctrl+W close.\n";

}  // namespace

// With a parent, Qt deletes the dialog together with it; with none, whoever creates it owns it.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  // A fixed object name makes the dialog and its text box findable by name, with findChild or a
  // style sheet selector.
  setObjectName("HelpWindow");
  setWindowTitle("Help");
  // Modal: while the dialog is open, input to the program's other windows is blocked until it is
  // closed.
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("HelpText");
  // Read-only still lets the reader select and copy the text, but not edit it.
  text_->setReadOnly(true);
  // The lists line up in columns, and the lines are kept as written: the
  // window is wide enough for the longest.
  QFont mono("Monospace");
  // If no family called Monospace is installed, the style hint makes Qt fall back to a fixed-pitch
  // font, so every character keeps the same advance.
  mono.setStyleHint(QFont::TypeWriter);
  text_->setFont(mono);
  // Without wrapping, the list columns stay intact; a line wider than the box gets a horizontal
  // scroll bar instead.
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setPlainText(kHelp);
  // In a fixed-pitch font every character shares one advance, so 76 x's measure any 76-character
  // line; an advance of 8 pixels gives 608.
  const int columns = text_->fontMetrics().horizontalAdvance(QString(76, 'x'));
  // The width is the text columns, plus the frame on both sides, plus the vertical scroll bar the
  // long text needs, plus 40 pixels for the layout margins and slack. With 608, a frame of 1 and a
  // 17-pixel bar, that is 608 + 2 + 17 + 40 = 667. The height is a fixed 620, so the text scrolls
  // vertically.
  resize(columns + 2 * text_->frameWidth() + text_->verticalScrollBar()->sizeHint().width() + 40, 620);
  layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // OK emits accepted, and accept() closes the dialog with the Accepted result; Escape or the
  // close button rejects it instead.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // Built hidden, so creating the dialog puts nothing on screen until a caller shows it.
  hide();
}
