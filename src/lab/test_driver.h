#pragma once
// The automatic test as one call, settings in and results out: a laboratory
// in the state the window has right after start-up, the mask, the order,
// "Npoint" and the parameters set as a user sets them, "Start test", and
// the timers fired until K trials have been analysed or the test halts on a
// four-point ambiguity. `quorvan-lab test`, every atlas cell and the Python
// module run the test through here, so they agree with the window and with
// one another.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lattice.h"
#include "files/file_access.h"

namespace quorvan {

class Canvas;
class Laboratory;
struct LabSummary;

struct TestSettings {
  std::int64_t trials = 100;
  Mask mask = defaultMask();
  bool rightmostFirst = false;  // the order "<<" instead of ">>"
  int pointCount = 0;           // click this "Npoint" item (3..9); 0 leaves the mask's
  // The parameters, typed into their edits; unset ones keep start-up's.
  std::optional<std::int32_t> lengthBase, lengthSpread, bCountBase, bCountSpread, markRowLimit;
  // Where the files go; empty: nowhere (the laboratory never creates a
  // file, so a directory that does not exist takes none).
  std::string workDir;
  std::optional<std::uint32_t> clockSeconds;  // unset: the real clock
  // The generator's state right after start-up; unset: as start-up leaves it.
  std::optional<std::uint32_t> seed;
  Canvas* canvas = nullptr;                   // sees every drawing pass when set
  // At most this many timer ticks in all (0: no bound), so that a setting
  // whose trials never end cannot hang a caller.
  std::int64_t maxTicks = 0;
  // After each burst of ticks: the trials analysed so far.
  std::function<void(std::int64_t analysed)> onProgress;

  // Left 1, left 2 and right 1, as start-up leaves the mask.
  static Mask defaultMask();
};

// The construction of the test's N as its tables hold it: every
// combination's observed value (6^N entries, 255 where not seen) and, from
// N = 5 on, its completed value. The pointers live as long as the test.
struct ConstructionTables {
  int n = 0;  // 0: no "Npoint" item is selected
  std::vector<std::int32_t> offsets;
  const std::uint8_t* observed = nullptr;
  const std::uint8_t* completed = nullptr;  // null below N = 5, or before a construction
};

struct TestResult {
  std::int64_t analysed = 0;
  bool halted = false;                  // the test stopped itself before K trials
  std::int64_t firstAmbiguousTrial = 0;  // the trial whose analysis raised the first warning; 0: none
  double seconds = 0;
};

class AutomaticTest {
 public:
  // The laboratory after start-up with the settings applied, ready to start.
  explicit AutomaticTest(const TestSettings& settings);
  ~AutomaticTest();
  AutomaticTest(const AutomaticTest&) = delete;
  AutomaticTest& operator=(const AutomaticTest&) = delete;

  // Presses "Start test" and fires the timers until the settings' K more
  // trials (or `trials` more) have been analysed, or the test halts. A
  // second call goes on with the same laboratory, as a second press of
  // "Start test" in the window does.
  TestResult run();
  TestResult run(std::int64_t trials);

  Laboratory& lab() { return *lab_; }
  const Laboratory& lab() const { return *lab_; }
  LabSummary summary() const;
  const std::vector<FileAccess::WriteFailure>& writeFailures() const;
  // The first "Warning" texts (see Laboratory::kKeptWarnings).
  const std::vector<std::string>& warnings() const;
  // The lines of "Resolution Table (=0)" as its panel shows them.
  const std::string& zeroPanelText() const;
  // Every combination observed with result 0, in index order, as points.
  std::vector<std::vector<int>> zeroCombinations() const;
  ConstructionTables construction() const;

 private:
  void applySettings();

  TestSettings settings_;
  std::unique_ptr<Laboratory> lab_;
};

}  // namespace quorvan
