// One laboratory, file contents and a user's actions interleaved: each
// action either replaces one of the files the laboratory reads with the
// input's bytes, or is a click, a check, a choice, a typed text, a spinner
// arrow, a mouse press or move, a library item or timer ticks. After every
// action the records must still be inside their arrays; at the end every
// file of the working directory keeps its size (writers never create,
// grow or shorten one, the whole-file example table aside).
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "initial/tool_files.h"
#include "lab/laboratory.h"
#include "lab/library_menus.h"
#include "lab/menu_marks.h"
#include "lab/scheduler.h"
#include "lab/working_dir.h"
#include "working_directory.h"

using namespace quorvan;
using quorvan::fuzz::Input;
using quorvan::fuzz::resetWorkingDirectory;
using quorvan::fuzz::workDir;

namespace {

using DrawnCanvas = DrawnNullCanvas;

struct Controls {
  std::vector<Ctl> clickable, checkable, groups, edits, spinners;
  Controls() {
    for (int i = 0; i < kControlCount; ++i) {
      const Ctl id = static_cast<Ctl>(i);
      switch (controlKind(id)) {
        case Kind::Button:
        case Kind::Group: clickable.push_back(id); break;
        case Kind::MenuItem: (hasCheckMark(id) ? checkable : clickable).push_back(id); break;
        case Kind::CheckBox: checkable.push_back(id); break;
        case Kind::RadioGroup: groups.push_back(id); break;
        case Kind::Edit: edits.push_back(id); break;
        case Kind::UpDown: spinners.push_back(id); break;
        default: break;
      }
    }
  }
};

template <typename T>
const T& pick(const std::vector<T>& from, Input& in) {
  return from[in.byte() % from.size()];
}

// Texts a hostile user types, beside those the input spells out.
const char* const kNasty[] = {"",
                              "-",
                              "-1",
                              "0",
                              "2147483647",
                              "2147483648",
                              "-2147483648",
                              "-2147483649",
                              "99999999999999999999999",
                              "1e9",
                              "0x7fffffff",
                              " 12 ",
                              "\xc3\xa9\xe2\x82\xac",
                              "131",
                              "132",
                              "3",
                              "9",
                              "10"};

// Every file the laboratory may read: the skeleton's and the library's.
std::vector<std::string> readableFiles() {
  std::vector<std::string> files;
  for (const SkeletonEntry& e : workingDirectorySkeleton())
    if (std::string_view(e.path).back() != '/') files.emplace_back(e.path);
  for (const LibraryItem& item : libraryItems()) files.emplace_back(item.file);
  return files;
}

void expectInsideArrays(const Laboratory& lab) {
  const LatticeState& s = lab.lattice;
  QUORVAN_EXPECT(s.lineLength >= 0 && s.lineLength <= MaxLength);
  for (int q = 0; q < s.cells(); ++q) QUORVAN_EXPECT(s.directLine[q] <= A && s.dualLine[q] <= A);
  QUORVAN_EXPECT(s.markRows >= 0 && s.markRows <= MaxRows);
  for (const ResolutionTable* t : {&lab.store.table1, &lab.store.table2, &lab.store.tableU}) {
    QUORVAN_EXPECT(t->columnCount >= 0 && t->columnCount <= TableColumns);
    QUORVAN_EXPECT(t->rowCount >= 0 && t->rowCount <= TableRows);
  }
  // The geometry's point count is whatever was typed into its edit or read
  // from a table's header: shown, written back, never used as a bound (the
  // "Npoint" item is), so it is no promise of the laboratory's.
  QUORVAN_EXPECT(!lab.busy());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Controls controls;
  static const std::vector<std::string> files = readableFiles();
  static DrawnCanvas canvas;

  resetWorkingDirectory();
  LabEnvironment env;
  env.workDir = workDir();
  env.clockSeconds = [] { return 12345u; };
  auto lab = std::make_unique<Laboratory>(std::move(env));
  lab->controls.setJournalEnabled(false);
  lab->setCanvas(&canvas);
  lab->FormShow();
  TimerScheduler timers(*lab);

  // The size each file should at least have at the end; absent ones must
  // stay absent.
  std::map<std::string, std::uintmax_t> sizes;
  for (const SkeletonEntry& e : workingDirectorySkeleton())
    if (std::string_view(e.path).back() != '/') sizes[e.path] = e.size;

  // The steps one input's ticks may cost in all (a step handler's tick
  // counts its steps, up to the 20,000 of one tick; any other tick one),
  // which keeps an input within seconds under the sanitizers.
  std::int64_t stepsLeft = 100'000;
  auto tickCost = [&] {
    const std::int64_t steps = lab->lattice.oneStepFlag ? 1 : lab->lattice.stepsPerCall;
    return std::clamp<std::int64_t>(steps, 1, Laboratory::kMaxStepsPerTick);
  };

  Input in(data, size);
  for (int actions = 0; !in.empty() && actions < 64; ++actions) {
    switch (in.byte() % 10) {
      case 0: {  // a file's contents
        const std::string& path = pick(files, in);
        const std::size_t length = in.byte() | (in.byte() << 8);
        const std::string_view bytes = in.bytes(length);
        fuzz::putFile("work/" + path, bytes.data(), bytes.size());
        sizes[path] = bytes.size();
        break;
      }
      case 1: {
        const Ctl id = pick(controls.clickable, in);
        if (id == Ctl::Button2) {  // the step handler's own button: a tick's steps
          if (stepsLeft <= 0) break;
          stepsLeft -= tickCost();
        }
        if (lab->controls.enabled(id)) lab->userClick(id);
        break;
      }
      case 2: {
        const Ctl id = pick(controls.checkable, in);
        const bool on = !lab->checked(id);
        if (!lab->controls.enabled(id)) break;
        if (controlKind(id) == Kind::CheckBox)
          lab->userToggle(id, on);
        else
          lab->userClick(id);
        break;
      }
      case 3: {
        const Ctl id = pick(controls.groups, in);
        const std::int32_t items = lab->controls[id].itemCount;
        const std::uint8_t item = in.byte();
        if (items > 0 && lab->controls.enabled(id)) lab->userSelect(id, item % items);
        break;
      }
      case 4: {
        const Ctl id = pick(controls.edits, in);
        const std::uint8_t how = in.byte();
        std::string text;
        if (how < 128)
          text = kNasty[how % std::size(kNasty)];
        else
          text = in.bytes(how - 128);
        if (lab->controls.enabled(id)) lab->userType(id, text);
        break;
      }
      case 5: {
        const Ctl id = pick(controls.spinners, in);
        const ControlState& st = lab->controls[id];
        const bool up = in.byte() & 1;
        const std::int64_t next = std::clamp<std::int64_t>(std::int64_t{st.position} + (up ? 1 : -1),
                                                           st.minimum, std::max(st.minimum, st.maximum));
        if (lab->controls.enabled(id)) lab->userSpin(id, static_cast<std::int32_t>(next));
        break;
      }
      case 6: {
        const std::int64_t x = static_cast<std::int16_t>(in.byte() | (in.byte() << 8));
        const std::int64_t y = static_cast<std::int16_t>(in.byte() | (in.byte() << 8));
        if (in.byte() & 1)
          lab->mouseDown(x, y, static_cast<MouseButton>(in.byte() % 3));
        else
          lab->mouseMove(x, y);
        break;
      }
      case 7: lab->tableCommands.loadLibraryTable(in.byte() % static_cast<int>(libraryItems().size())); break;
      case 8: {  // ticks of one timer while it runs
        const Ctl timer = kTimers[in.byte() % kTimers.size()].timer;
        for (int n = 1 + in.byte() % 64; n > 0 && stepsLeft > 0 && lab->timerEnabled(timer); --n) {
          stepsLeft -= timer == Ctl::Timer1 ? tickCost() : 1;
          lab->timerTick(timer);
        }
        break;
      }
      case 9: {
        const std::int64_t wanted = std::min<std::int64_t>(1 + in.byte(), stepsLeft / tickCost());
        if (wanted > 0) stepsLeft -= timers.run(wanted) * tickCost();
        break;
      }
    }
    expectInsideArrays(*lab);
  }

  // Writers never create nor shorten a file; only the example table is
  // replaced whole, with its 2250 bytes.
  namespace fs = std::filesystem;
  for (const auto& entry : fs::recursive_directory_iterator(workDir())) {
    if (entry.is_directory()) continue;
    const std::string rel = fs::relative(entry.path(), workDir()).string();
    const auto known = sizes.find(rel);
    QUORVAN_EXPECT(known != sizes.end());
    const std::uintmax_t now = entry.file_size();
    if (rel == "examp/Exr.dat")
      QUORVAN_EXPECT(now == known->second || now == ExampleTableSize);
    else
      QUORVAN_EXPECT(now >= known->second);
  }
  return 0;
}
