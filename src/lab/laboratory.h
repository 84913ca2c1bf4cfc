#pragma once
// The laboratory: every record of the system, the entry points the front
// ends use, and the rooms that hold the verbs of each subsystem. The window
// forwards its widgets' events here and mirrors the control model back; the
// headless front end drives the same entry points, so both give the same
// lines, marks, tables and files.
//
// A user's action reaches a control's verb through the control list
// (`control_ids.h`), which names each control, its kind and the verb it
// runs, once. The verbs live in one room per subsystem (`run_control.h`,
// `test_loop.h`, ...), each calling the others by name ("clear the window,
// draw"); the records and the rules they apply live in the model. The
// window's own handler names (`Button125Click`) remain as one-line
// forwarders (`window_handlers.h`).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_state.h"
#include "engine/batch.h"
#include "engine/lattice.h"
#include "engine/run_record.h"
#include "files/file_access.h"
#include "generator.h"
#include "initial/initial_state.h"
#include "initial/tool_files.h"
#include "lab/analysis.h"
#include "lab/batch_statistics.h"
#include "lab/comparison.h"
#include "lab/control_model.h"
#include "lab/display.h"
#include "lab/initial_lines.h"
#include "lab/line_commands.h"
#include "lab/line_files.h"
#include "lab/run_control.h"
#include "lab/shell.h"
#include "lab/show_initial.h"
#include "lab/table_commands.h"
#include "lab/table_construction.h"
#include "lab/test_loop.h"
#include "lab/window_handlers.h"
#include "render/canvas.h"
#include "render/drawing_state.h"
#include "tables/store.h"
#include "trials/test_state.h"

namespace quorvan {

// The mask boxes by side and distance 1..11.
Ctl leftMaskBox(int distance);
Ctl rightMaskBox(int distance);

// The six result panels, for the results 0..5 in order.
inline constexpr Ctl kResultPanels[6] = {Ctl::RichEdit4, Ctl::RichEdit5, Ctl::RichEdit6,
                                         Ctl::RichEdit7, Ctl::RichEdit8, Ctl::RichEdit9};

// One "Warning" text as the list of warnings shows it.
struct WarningNote {
  std::int64_t number = 0;  // 1 for the first warning since start
  // The automatic test's trial it came from, as "N total" counts them; 0
  // when no test was running.
  std::int32_t trial = 0;
  // The four-point analysis switched the timers off with it, so that a
  // running test halted there.
  bool haltedTest = false;
  std::string text;
};

struct LabEnvironment {
  // Directory against which every relative file path is resolved; empty
  // means the process's working directory.
  std::string workDir;
  // Shows one "Warning" box and returns when it is closed.
  std::function<void(const std::string&)> showWarning;
  // Adds a warning to a list that does not wait for anyone, in place of
  // the box, while "Warnings in a list" is checked. Unset, every warning
  // goes to showWarning.
  std::function<void(const WarningNote&)> listWarning;
  // Shows a short note for a few seconds, beside the status bar's count
  // rather than over it. Unset, notes go nowhere.
  std::function<void(const std::string&)> showNote;
  // The calendar time in whole seconds.
  std::function<std::uint32_t()> clockSeconds;
  // Shows a save-file dialog offering `filter` (e.g. "*.dat|") and returns
  // the chosen file name, or nothing when the user cancels. Unset, every
  // dialog counts as cancelled.
  std::function<std::optional<std::string>(const std::string& filter)> askFileName;
};

// What the front ends read of the laboratory's results: the automatic
// test's counts and the construction's, the batch counters, the run's step.
struct LabSummary {
  std::int32_t trialsStarted = 0;
  std::int64_t trialsAnalysed = 0;  // direct analyses since start
  std::int32_t notReturned = 0;
  std::int64_t warningCount = 0;
  std::array<std::int32_t, 6> valueCounts{};
  std::array<std::int32_t, 3> unionCounts{};
  std::int32_t total = 0;
  std::int32_t table1Rows = 0;
  bool table1Stored = false;  // "RT/rt1.dat" holds table 1 as last constructed
  std::int32_t pointCount = 0;
  std::array<std::int32_t, OffsetSlots> pointOffsets{};
  BatchCounters batch;
  std::int32_t stepCount = 0;
};

class Laboratory : public WindowHandlers {
 public:
  explicit Laboratory(LabEnvironment env = {});
  Laboratory(const Laboratory&) = delete;
  Laboratory& operator=(const Laboratory&) = delete;
  ~Laboratory();

  // --- what a user does (each runs to completion) -----------------------
  void userClick(Ctl id);                        // button, menu item, group box
  void userToggle(Ctl id, bool checked);         // check box
  void userSelect(Ctl id, std::int32_t item);    // radio group item
  void userType(Ctl id, std::string_view text);  // edit text
  void userSpin(Ctl id, std::int32_t position);  // spinner arrow
  // The mouse over the bare diagram (not over a group), at a point of the
  // main window's client area, the canvas's own coordinates.
  void mouseDown(std::int64_t x, std::int64_t y, MouseButton button = MouseButton::Left);
  void mouseMove(std::int64_t x, std::int64_t y);
  // "Re N=4" .. "+++": an item of the library menus, by its index.
  void userChooseLibraryItem(int item);
  // A timer's tick. Ignored while another handler is still running (a
  // "Warning" box keeps the window's event loop going), so no tick can start
  // a run or an analysis before the current one has returned. The step
  // timer's tick carries a call in progress on (see below), whether or not
  // the timer is still on.
  void timerTick(Ctl timer);
  // Up to `maxTicks` ticks of the step timer at once, exactly as that many
  // single ticks would run, while nothing they draw can be seen; otherwise
  // (or for one tick) a single tick. Stops after the tick that ends a run,
  // which switches the timers. Returns the ticks fired.
  std::int64_t stepTimerTicks(std::int64_t maxTicks);
  // The most steps one slice of the step handler runs. A call of more steps
  // that a tick or a click started ("Steps/call" takes any count) is spread
  // over as many slices as it needs, so the window keeps answering; only its
  // last slice ends the call, with the labels, marks and drawing of one call.
  // To everything else it is one call: the front ends carry it on by
  // themselves (continueCall) until its last step, also with the step timer
  // off, and whatever a user or another timer does meanwhile runs after its
  // last step, never in between (every entry point here finishes it first).
  static constexpr std::int32_t kMaxStepsPerTick = RunControl::kMaxStepsPerSlice;
  // Steps of the current call still owed to its next slices.
  std::int32_t carriedSteps() const { return runControl.carriedSteps(); }
  bool callInProgress() const { return runControl.carriedSteps() > 0; }
  // The next slice of the call in progress; nothing when there is none.
  void continueCall();
  bool busy() const { return depth_ > 0; }

  LabSummary summary() const;

  // --- setting a control from code runs its handler when the value changes
  void setChecked(Ctl id, bool checked);
  void setText(Ctl id, std::string_view text);
  void setNumber(Ctl id, std::int64_t value);  // setText with the decimal text
  // Radio groups: the index is brought into -1..items-1; the click handler
  // runs only when the index changes to an item.
  void setItemIndex(Ctl id, std::int32_t item);
  void setLabel(Ctl id, std::int64_t value);  // a label's caption, decimal
  void setTimer(Ctl timer, bool enabled) { controls.setChecked(timer, enabled); }
  bool timerEnabled(Ctl timer) const { return controls.checked(timer); }
  bool checked(Ctl id) const { return controls.checked(id); }
  std::uint32_t clockSeconds() const;
  // N of the selected "Npoint" item ("3".."9"); 0 while no item is selected.
  int selectedPointCount() const;
  // A dialog asking for a file name; nothing when cancelled or unanswerable.
  std::optional<std::string> askFileName(const std::string& filter) const;

  // --- records --------------------------------------------------------
  ControlModel controls;
  LatticeState& lattice;
  // The present run's lines, step by step, while the Diagram window's "Run"
  // is checked (RunControl keeps it).
  RunRecord runRecord;
  Generator generator;
  InitialState initial;
  ToolData tools;  // freeze mask, example table, picture size
  DrawingGeometry drawing;
  std::int32_t notReturnedRuns = 0;
  BatchCounters batch;
  TestState test;
  AnalysisGeometry geometry;
  PatternTables& patterns;
  AnalysisGrids& grids;
  ConstructionState& construction;
  TableStore& store;
  FileAccess files;

  Canvas* canvas = &nullCanvas_;
  void setCanvas(Canvas* c) { canvas = c ? c : &nullCanvas_; }

  // Every "Warning" text shown since start: the count, and the first texts.
  static constexpr std::size_t kKeptWarnings = 1000;
  std::int64_t warningCount = 0;
  std::vector<std::string> warnings;
  // `haltsTest`: the warning comes with the timers switched off, which
  // halts a running test (the four-point analysis).
  void warn(const std::string& text, bool haltsTest = false);
  // The same for a text made only when it is kept or shown: past the kept
  // texts, without a box to show it in, the warning is only counted.
  template <typename MakeText>
  void warnLazily(MakeText&& makeText) {
    if (warnings.size() < kKeptWarnings || env_.showWarning)
      warn(makeText());
    else
      ++warningCount;
  }
  void note(const std::string& text) const;

  // Direct analyses run since start (the headless front end counts trials).
  std::int64_t analysesRun = 0;

  // --- the rooms: each subsystem's verbs ---------------------------------
  Shell shell{*this};
  RunControl runControl{*this};
  BatchStatistics batchStatistics{*this};
  Display display{*this};
  InitialLines initialLines{*this};
  LineFiles lineFiles{*this};
  LineCommands lineCommands{*this};
  ShowInitial showInitial{*this};
  TestLoop testLoop{*this};
  Analysis analysis{*this};
  TableConstruction tableConstruction{*this};
  TableCommands tableCommands{*this};
  Comparison comparison{*this};

 private:
  struct Depth;
  void runHandler(Ctl id);
  void noteCheckedChange(Ctl id);
  void initialiseControls();
  void finishCall();

  LabEnvironment env_;
  int depth_ = 0;
  NullCanvas nullCanvas_;
  std::unique_ptr<LatticeState> latticeStore_;
  std::unique_ptr<PatternTables> patternStore_;
  std::unique_ptr<AnalysisGrids> gridStore_;
  std::unique_ptr<ConstructionState> constructionStore_;
  std::unique_ptr<TableStore> tableStore_;
};

}  // namespace quorvan
