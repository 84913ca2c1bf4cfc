#include "lab/shell.h"

#include "lab/laboratory.h"

namespace quorvan {
namespace {

// Flips the item's check mark, then shows its targets when it is checked
// and hides them when it is not.
void toggleTargets(ControlModel& controls, Ctl item, std::initializer_list<Ctl> targets) {
  const bool on = !controls.checked(item);
  controls.setChecked(item, on);
  for (Ctl t : targets) controls.setVisible(t, on);
}

}  // namespace

void Shell::toggleMainPanel() { toggleTargets(lab_.controls, Ctl::MainPanel1, {Ctl::GroupBox16}); }
void Shell::toggleSingleWork() { toggleTargets(lab_.controls, Ctl::SingleWork1, {Ctl::GroupBox8}); }
void Shell::toggleScale() { toggleTargets(lab_.controls, Ctl::Scale1, {Ctl::GroupBox21}); }
// Starts unchecked while its panels are visible: the first click checks it
// and leaves them shown, the second hides them.
void Shell::toggleExtendedMask() { toggleTargets(lab_.controls, Ctl::Extended1, {Ctl::Panel6, Ctl::Panel7}); }
void Shell::toggleValueGridPanel() { toggleTargets(lab_.controls, Ctl::F3x1, {Ctl::RichEdit3}); }
void Shell::toggleParityGridPanel() { toggleTargets(lab_.controls, Ctl::F2x1, {Ctl::RichEdit10}); }
void Shell::toggleBatchPanel() { toggleTargets(lab_.controls, Ctl::INTEGRATEDPanel1, {Ctl::Panel1}); }
void Shell::togglePanelInt() { lab_.controls.setVisible(Ctl::Panel2, !lab_.controls.visible(Ctl::Panel2)); }
void Shell::toggleDontShow() { lab_.controls.setChecked(Ctl::Dontshow1, !lab_.controls.checked(Ctl::Dontshow1)); }

// Removes seven menus for good and hides the extended mask panels, and says
// so, since nothing brings the menus back but a new start.
void Shell::hideResearchMenus() {
  for (Ctl menu : {Ctl::MenuZAD, Ctl::MenuFile2, Ctl::MenuInitial, Ctl::MenuT6, Ctl::MenuEXPO1, Ctl::MenuNEW,
                   Ctl::Menu1DIM})
    lab_.controls.setVisible(menu, false);
  lab_.controls.setVisible(Ctl::Panel6, false);
  lab_.controls.setVisible(Ctl::Panel7, false);
  // Nothing on the window brings the menus back, so say so; the status bar
  // keeps its step count.
  lab_.note("The click on \"Results\" hid the menus File2, Initial, T=6, NEW, 1 DIM, ZAD and EXPO_1 until "
       "Quorvan restarts, and the mask distances 7..10 (View > Extended still shows and hides them)");
}

void Shell::flipCheckMark(Ctl menuItem) {
  lab_.controls.setChecked(menuItem, !lab_.controls.checked(menuItem));
}

// Each value set on a check box, radio group or edit runs that control's
// handler when it changes the value, so the order below is part of the
// behaviour.
void Shell::startUp() {
  startMenuMarks();
  startPanelsAndParameters();
  startOptions();
  startDisplaySwitches();
  startLineAndMask();
}

void Shell::startMenuMarks() {
  lab_.controls.setEnabled(Ctl::Button126, false);
  lab_.controls.setEnabled(Ctl::Button124, false);

  // menu check marks (setting them runs nothing)
  lab_.controls.setChecked(Ctl::MainPanel1, true);
  lab_.controls.setChecked(Ctl::SingleWork1, false);
  lab_.controls.setChecked(Ctl::Scale1, false);
  lab_.controls.setChecked(Ctl::Extended1, false);
  lab_.controls.setChecked(Ctl::F2x1, false);
  lab_.controls.setChecked(Ctl::F3x1, false);
  lab_.controls.setChecked(Ctl::ResT0c1c11, false);
  lab_.controls.setChecked(Ctl::N7, false);
  lab_.controls.setChecked(Ctl::N0colomn1, true);
  lab_.controls.setChecked(Ctl::Res01231, true);
  lab_.controls.setChecked(Ctl::INTEGRATEDPanel1, false);
  // The timers keep their pace and every warning its box until a user asks
  // otherwise.
  lab_.controls.setChecked(Ctl::FullSpeed1, false);
  lab_.controls.setChecked(Ctl::Warningsinalist1, false);
  lab_.controls.setChecked(Ctl::DiagramRun, false);
  lab_.controls.setChecked(Ctl::ResNfbleN11, true);
  lab_.controls.setChecked(Ctl::ResTableN21, false);
  lab_.controls.setChecked(Ctl::Cytcr1, false);
}

void Shell::startPanelsAndParameters() {
  lab_.setText(Ctl::Edit49, "30");
  lab_.setText(Ctl::Edit50, "30");

  lab_.controls.setVisible(Ctl::RichEdit7, false);
  lab_.controls.setVisible(Ctl::RichEdit8, false);
  lab_.controls.setVisible(Ctl::RichEdit9, false);
  lab_.controls.clearLines(Ctl::RichEdit5);
  lab_.controls.addLine(Ctl::RichEdit5, "(=0) 0 column = -1");
  lab_.controls.clearLines(Ctl::RichEdit6);
  lab_.controls.addLine(Ctl::RichEdit6, "(=0) 0 column = +1");
  lab_.controls.setVisible(Ctl::Image9, false);

  lab_.setText(Ctl::Edit45, "50");
  lab_.setText(Ctl::Edit46, "5");
  lab_.setText(Ctl::Edit47, "20");
  lab_.setText(Ctl::Edit48, "100");
}

void Shell::startOptions() {
  lab_.setChecked(Ctl::CheckBox43, true);  // "Not Draw"
  lab_.setChecked(Ctl::CheckBox44, true);  // "Ri or Dr"
  lab_.setChecked(Ctl::CheckBox41, true);  // ">>"
  lab_.setChecked(Ctl::CheckBox46, true);  // "Auto" of the offsets
  lab_.setChecked(Ctl::CheckBox42, false);
  lab_.setChecked(Ctl::CheckBox39, false);  // "+tem"
  lab_.setChecked(Ctl::CheckBox38, false);
  lab_.setChecked(Ctl::CheckBox40, false);  // "Auto" of the parameters
  lab_.setChecked(Ctl::CheckBox45, false);  // "<<"

  lab_.controls.setChecked(Ctl::F11, false);

  lab_.setText(Ctl::Edit1, "11");  // lineLength, squareRows, squareCols
}

void Shell::startDisplaySwitches() {
  lab_.setChecked(Ctl::CheckBox33, true);  // "Ordinary", cleared again at the end
  lab_.setChecked(Ctl::CheckBox34, true);
  lab_.setChecked(Ctl::CheckBox35, true);
  lab_.setChecked(Ctl::CheckBox36, false);  // "Marker 36"
  lab_.setChecked(Ctl::CheckBox37, false);  // "DrRab 37"
  lab_.setChecked(Ctl::CheckBox1, false);   // "mA"
  lab_.setChecked(Ctl::CheckBox2, false);   // "mB"
  lab_.setChecked(Ctl::CheckBox30, false);  // "mdA"
  lab_.setChecked(Ctl::CheckBox31, false);  // "mdB"
  lab_.setChecked(Ctl::CheckBox29, true);   // "mC"
  lab_.setChecked(Ctl::CheckBox32, true);   // "mdC"
  lab_.display.enableSwitchesOfTheView();
}

void Shell::startLineAndMask() {
  for (int d = 1; d <= MaxDistance; ++d) {
    lab_.setChecked(leftMaskBox(d), d == 1 || d == 2);
    lab_.setChecked(rightMaskBox(d), d == 1);
  }

  lab_.controls.setChecked(Ctl::isSMES1, true);
  lab_.controls.setChecked(Ctl::Timer101, false);
  lab_.controls.setChecked(Ctl::notITZ1, false);
  lab_.controls.setChecked(Ctl::randomize2, false);
  lab_.controls.setChecked(Ctl::Nonreversible1, false);
  lab_.controls.setChecked(Ctl::Viewinitial1, false);

  lab_.setText(Ctl::Edit6, "0");
  lab_.setText(Ctl::Edit7, "1");
  lab_.controls.setText(Ctl::Label21, "+");
  lab_.setText(Ctl::Edit2, "1");  // stepsPerCall

  lab_.initialLines.clearWindow();  // the canvas clear

  lab_.controls.setPosition(Ctl::UpDown4, 5);
  lab_.controls.setPosition(Ctl::UpDown2, 11);
  lab_.controls.setPosition(Ctl::UpDown1, 1);
  lab_.setItemIndex(Ctl::RadioGroup15, 1);  // "Npoint" 4
  lab_.setItemIndex(Ctl::RadioGroup4, 0);   // "Mouse"
  lab_.setItemIndex(Ctl::RadioGroup2, Circle);

  lab_.initialLines.randomLine();           // the first random line, drawn but not run
  lab_.analysis.showGeometryMaskCodes();    // "Nac 122"
  lab_.analysis.clearObservations();        // "Clear 93"
  lab_.setItemIndex(Ctl::RadioGroup12, 2);  // "Direct Work 3"; leaves "Ordinary" clear
}

}  // namespace quorvan
