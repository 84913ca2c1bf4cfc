/*
 * Routes each window event to the component that handles it. Every handler is named after its
 * control and event, turns itself into the Laboratory it is a base of, and makes a single call on
 * one of that Laboratory's members. This table is therefore the only place where controls meet
 * actions. The handlers keep no state and check nothing, so all behaviour lies in the called
 * components.
 */
#include "lab/window_handlers.h"

#include "lab/laboratory.h"

namespace quorvan {

// This is a downcast, so these handlers must only run on an object that really is a Laboratory.
Laboratory& WindowHandlers::lab() { return static_cast<Laboratory&>(*this); }

// clang-format off
void WindowHandlers::FormShow() { lab().shell.startUp(); }
// From here to Dontshow1, the layout menus all go to the shell.
void WindowHandlers::MainPanel1Click() { lab().shell.toggleMainPanel(); }
void WindowHandlers::SingleWork1Click() { lab().shell.toggleSingleWork(); }
void WindowHandlers::Scale1Click() { lab().shell.toggleScale(); }
void WindowHandlers::Extended1Click() { lab().shell.toggleExtendedMask(); }
void WindowHandlers::F3x1Click() { lab().shell.toggleValueGridPanel(); }
void WindowHandlers::F2x1Click() { lab().shell.toggleParityGridPanel(); }
void WindowHandlers::INTEGRATEDPanel1Click() { lab().shell.toggleBatchPanel(); }
void WindowHandlers::PanelInt1Click() { lab().shell.togglePanelInt(); }
void WindowHandlers::GroupBox5Click() { lab().shell.hideResearchMenus(); }
void WindowHandlers::Dontshow1Click() { lab().shell.toggleDontShow(); }
// Each edit has a spinner beside it, with separate methods for the two, so the control that
// changed is the one that is read.
void WindowHandlers::Edit1Change() { lab().runControl.takeLengthFromEdit(); }
void WindowHandlers::UpDown2Click() { lab().runControl.takeLengthFromSpinner(); }
void WindowHandlers::Edit2Change() { lab().runControl.takeStepsPerCallFromEdit(); }
void WindowHandlers::UpDown1Click() { lab().runControl.takeStepsPerCallFromSpinner(); }
void WindowHandlers::Button2Click() { lab().runControl.stepCall(); }
// Timer1's tick takes the sliced form of what "Button2" does in one call. TestLoop::stop switches
// this timer off.
void WindowHandlers::Timer1Timer() { lab().runControl.stepCallInSlices(); }
void WindowHandlers::Button1Click() { lab().runControl.oneStep(); }
void WindowHandlers::Button6Click() { lab().runControl.go(); }
void WindowHandlers::Button7Click() { lab().runControl.stopAll(); }
void WindowHandlers::Button140Click() { lab().runControl.stopStepTimer(); }
void WindowHandlers::Button10Click() { lab().runControl.reverseTime(); }
void WindowHandlers::Button57Click() { lab().runControl.stepCallBackward(); }
void WindowHandlers::Button72Click() { lab().runControl.backEightForwardSeven(); }
void WindowHandlers::Button5Click() { lab().runControl.resetMarkers(); }
void WindowHandlers::RadioGroup2Click() { lab().runControl.takeBorderFromGroup(); }
void WindowHandlers::RadioGroup12Click() { lab().runControl.takeAnalysisFromGroup(); }
// A click on Timer101 toggles the batch, and Timer10's ticks start each next run of it.
void WindowHandlers::Timer101Click() { lab().batchStatistics.toggleBatch(); }
void WindowHandlers::Timer10Timer() { lab().batchStatistics.startNextRun(); }
void WindowHandlers::Button3Click() { lab().display.drawPass(); }
void WindowHandlers::CheckBox33Click() { lab().display.switchOrdinaryView(); }
void WindowHandlers::Viewinitial1Click() { lab().display.toggleViewInitial(); }
void WindowHandlers::Edit49Change() { lab().display.takeCellWidth(); }
void WindowHandlers::Edit50Change() { lab().display.takeCellHeight(); }
void WindowHandlers::UpDown8Click() { lab().display.takeWeightBase(); }
// This is the same randomLine that TestLoop::setUpTrial calls for every trial.
void WindowHandlers::Button58Click() { lab().initialLines.randomLine(); }
void WindowHandlers::Button8Click() { lab().initialLines.clearWindow(); }
void WindowHandlers::Edit6Change() { lab().initialLines.takeCCount(); }
void WindowHandlers::Edit7Change() { lab().initialLines.takeBCount(); }
void WindowHandlers::Edit3Change() { lab().initialLines.takePenC(); }
void WindowHandlers::UpDown3Click() { lab().initialLines.takePenCFromSpinner(); }
void WindowHandlers::Edit4Change() { lab().initialLines.takePenAfr(); }
void WindowHandlers::UpDown4Click() { lab().initialLines.takePenAfrFromSpinner(); }
// The five square writers each call their own method, so each one decides its own target.
void WindowHandlers::WriteCA1Click() { lab().lineFiles.writeSquare(); }
void WindowHandlers::Wsq21Click() { lab().lineFiles.writeSquare2(); }
void WindowHandlers::Wsq31Click() { lab().lineFiles.writeSquare3(); }
void WindowHandlers::Wsq41Click() { lab().lineFiles.writeSquare4(); }
void WindowHandlers::Wsq51Click() { lab().lineFiles.writeSquare5(); }
void WindowHandlers::ReadCA1Click() { lab().lineFiles.readSquare(); }
void WindowHandlers::Rsq31Click() { lab().lineFiles.readSquare3(); }
void WindowHandlers::Rsq51Click() { lab().lineFiles.readLastRandomLine(); }
void WindowHandlers::Readmask1Click() { lab().lineFiles.readFreezeMask(); }
void WindowHandlers::Writemask1Click() { lab().lineFiles.writeFreezeMask(); }
void WindowHandlers::Readrandom1Click() { lab().lineFiles.readExampleTable(); }
void WindowHandlers::Writerandom1Click() { lab().lineFiles.writeExampleTable(); }
void WindowHandlers::WriteRCA1Click() { lab().lineFiles.writeExampleTableAs(); }
// The save dialog's close hook passes the chosen name straight on. Nothing is checked here.
void WindowHandlers::SaveDialog1CanClose(const std::string& fileName) { lab().lineFiles.writeExampleTableTo(fileName); }
void WindowHandlers::READFROMFILE1Click() { lab().lineFiles.readPicture(); }
void WindowHandlers::READFROMFILER1Click() { lab().lineFiles.readPictureInBlue(); }
void WindowHandlers::XXX1Click() { lab().lineCommands.blockLine(); }
void WindowHandlers::N159101Click() { lab().lineCommands.presetTenCells(); }
void WindowHandlers::Make1Click() { lab().lineCommands.invertLine(); }
// An empty handler, so a click on Iesinv1 changes nothing.
void WindowHandlers::Iesinv1Click() {}
void WindowHandlers::Clear1Click() { lab().lineCommands.clearWithFrame(); }
void WindowHandlers::Clearall1Click() { lab().lineCommands.clearSquareArea(); }
void WindowHandlers::Line1Click() { lab().lineCommands.redrawWithFrame(); }
void WindowHandlers::N14Click() { lab().lineCommands.spendRandomNumbers(); }
void WindowHandlers::CBCNtimes1Click() { lab().lineCommands.goWithFrame(); }
void WindowHandlers::Center1Click() { lab().lineCommands.centreSeed(); }
void WindowHandlers::RANDOM2Click() { lab().lineCommands.randomSquare(); }
// Coordinates arrive as 64-bit values and are passed on unchanged. Only the press carries the
// button.
void WindowHandlers::FormMouseDown(MouseButton button, std::int64_t x, std::int64_t y) { lab().lineCommands.mousePress(button, x, y); }
void WindowHandlers::FormMouseMove(std::int64_t x, std::int64_t y) { lab().lineCommands.mouseMoveOver(x, y); }
void WindowHandlers::FShowinitial1Click() { lab().showInitial.open(); }
// Form3's events all go to showInitial, and its show event fills the edits from the current state.
void WindowHandlers::Form3FormShow() { lab().showInitial.fillEdits(); }
void WindowHandlers::Form3Edit1Change() { lab().showInitial.takeCCount(); }
void WindowHandlers::Form3Edit2Change() { lab().showInitial.takeBCount(); }
void WindowHandlers::Form3Edit11Change() { lab().showInitial.takeSquareWidth(); }
// All entry edits share this one handler. The changed edit is passed on so that showInitial can
// tell them apart.
void WindowHandlers::Form3EntryEditChange(Ctl edit) { lab().showInitial.takeEntry(edit); }
void WindowHandlers::Form3Button1Click() { lab().showInitial.restart(); }
// Button125 starts the test, Button126 stops it and Button124 clears it. AutomaticTest::run
// presses Button125 through userClick.
void WindowHandlers::Button125Click() { lab().testLoop.start(); }
void WindowHandlers::Button126Click() { lab().testLoop.stop(); }
void WindowHandlers::Button124Click() { lab().testLoop.clearResults(); }
void WindowHandlers::Timer11Timer() { lab().testLoop.nextTrial(); }
// Sets up one trial by hand. Unlike Timer11's tick, it does not count the trial or refresh the
// trial labels.
void WindowHandlers::Button103Click() { lab().testLoop.setUpTrial(); }
// AutomaticTest::applySettings types its parameters into these five edits, which reach the test
// through these handlers.
void WindowHandlers::Edit45Change() { lab().testLoop.takeLengthBase(); }
void WindowHandlers::Edit46Change() { lab().testLoop.takeLengthSpread(); }
void WindowHandlers::Edit51Change() { lab().testLoop.takeBCountBase(); }
void WindowHandlers::Edit47Change() { lab().testLoop.takeBCountSpread(); }
void WindowHandlers::Edit48Change() { lab().testLoop.takeMarkRowLimit(); }
// Clears the observations alone, whereas Button124 also resets the count labels, the panels and
// the counters.
void WindowHandlers::Button93Click() { lab().analysis.clearObservations(); }
// RadioGroup15 is the "Npoint" group that AutomaticTest selects by index from MinPoints.
void WindowHandlers::RadioGroup15Click() { lab().analysis.choosePointCount(); }
void WindowHandlers::Edit33Change() { lab().analysis.takePointCount(); }
void WindowHandlers::Button127Click() { lab().analysis.deriveGeometryFromMask(); }
void WindowHandlers::Button129Click() { lab().analysis.deriveGeometryFromMaskTwice(); }
// CheckBox41 and CheckBox45 are the ">>" and "<<" order boxes, and AutomaticTest clicks whichever
// its settings choose.
void WindowHandlers::CheckBox41Click() { lab().analysis.orderLeftmostFirst(); }
void WindowHandlers::CheckBox45Click() { lab().analysis.orderRightmostFirst(); }
void WindowHandlers::Button122Click() { lab().analysis.showGeometryMaskCodes(); }
void WindowHandlers::Button119Click() { lab().analysis.analyseFinishedRun(); }
// The construction also reads the menu checks flipped by ResNfbleN11, ResTableN21, N0colomn1, N7
// and Res01231 below.
void WindowHandlers::Button101Click() { lab().tableConstruction.construct(); }
void WindowHandlers::Write11Click() { lab().tableCommands.writeTable1(); }
void WindowHandlers::Write21Click() { lab().tableCommands.writeTable2(); }
void WindowHandlers::WriteU1Click() { lab().tableCommands.writeTableU(); }
void WindowHandlers::ReadtempN11Click() { lab().tableCommands.readTempIntoTable1(); }
void WindowHandlers::Button139Click() { lab().tableCommands.saveTable1AsTemp(); }
// The "Write RT" menu's item is left without an action.
void WindowHandlers::WriteRT1Click() {}
void WindowHandlers::Button130Click() { lab().tableCommands.showTable1(); }
void WindowHandlers::Button131Click() { lab().tableCommands.showTable2(); }
void WindowHandlers::Button133Click() { lab().tableCommands.showTableU(); }
// The three layout items switch each other's check marks off inside tableCommands.
void WindowHandlers::ResT0c1c11Click() { lab().tableCommands.toggleColumnPanels(); }
void WindowHandlers::N7Click() { lab().tableCommands.toggleClassPanels(); }
void WindowHandlers::Res01231Click() { lab().tableCommands.toggleFullPanels(); }
void WindowHandlers::N0colomn1Click() { lab().tableCommands.flipZeroColumn(); }
void WindowHandlers::ResNfbleN11Click() { lab().tableCommands.flipIntoTable1(); }
void WindowHandlers::ResTableN21Click() { lab().tableCommands.flipIntoTable2(); }
void WindowHandlers::Cytcr1Click() { lab().tableCommands.flipSymmetryCheck(); }
// From here to the end, every handler calls the comparison component, to compare tables or to copy
// one table into another.
void WindowHandlers::Button132Click() { lab().comparison.compare(); }
void WindowHandlers::Button141Click() { lab().comparison.compareKeepShared(); }
void WindowHandlers::Button135Click() { lab().comparison.compareTwiceThroughTemp(); }
void WindowHandlers::Button137Click() { lab().comparison.copy1To2AndClear(); }
void WindowHandlers::Button136Click() { lab().comparison.copyUTo2AndClear(); }
void WindowHandlers::Copy1to2Click() { lab().comparison.copy1To2(); }
void WindowHandlers::Copy1toInv2Click() { lab().comparison.copy1ToInverted2(); }
void WindowHandlers::Copy2to1Click() { lab().comparison.copy2To1(); }
void WindowHandlers::Copy1toUClick() { lab().comparison.copy1ToU(); }
void WindowHandlers::CopyUto1Click() { lab().comparison.copyUTo1(); }
void WindowHandlers::CopyUto2Click() { lab().comparison.copyUTo2(); }
// clang-format on

}  // namespace quorvan
