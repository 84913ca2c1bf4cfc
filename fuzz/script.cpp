// The script interpreter of `quorvan-lab script`: any text as a script, run
// in a fresh working directory with a small tick cap. Every '/' of the
// input becomes '_' so that no path a script names (answer, picture) can
// leave the scratch directory. The interpreter promises an exit code of 0,
// 1 or 2, a "NAME:LINE: " message for a bad line, and with --json one
// well-formed object on standard output.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "cli/script.h"
#include "fuzz_support.h"
#include "lab/parse.h"
#include "lab/working_dir.h"
#include "working_directory.h"

using namespace quorvan;
using quorvan::fuzz::resetWorkingDirectory;
using quorvan::fuzz::workDir;

// The most steps a call the script target lets a script ask for: past one
// slice of a call (20,000 steps), so calls carried over slices are tried,
// and short of what a handful of ticks could not spend in seconds under the
// sanitizers and the fuzzer's own instrumentation.
constexpr std::int32_t kMaxStepsPerCallTried = 25'000;
// The ticks a script may fire in all: few when its calls are long.
constexpr std::int64_t kTicksForShortCalls = 400, kTicksForLongCalls = 40;

namespace {

// The most "Steps/call" the script types; inputs above the bound are not
// tried.
std::int64_t longestCall(std::string_view text) {
  constexpr std::string_view kType = "type Edit2 ";
  std::int64_t longest = 1;
  for (std::size_t at = text.find(kType); at != std::string_view::npos; at = text.find(kType, at + 1)) {
    if (at != 0 && text[at - 1] != '\n') continue;
    longest = std::max<std::int64_t>(longest, parseLeadingInt(text.substr(at + kType.size())));
  }
  return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the output; the rest is the script.
  if (size == 0) return 0;
  const bool json = data[0] & 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::replace(text.begin(), text.end(), '/', '_');
  const std::int64_t longest = longestCall(text);
  if (longest > kMaxStepsPerCallTried) return -1;  // not kept in the corpus

  resetWorkingDirectory();
  ScriptOptions o;
  o.fileName = "fuzz.txt";
  o.workDir = workDir();
  o.clockSeconds = 7;
  o.json = json;
  // The whole script fires at most this many ticks (a slice of a long call
  // counts as one), so one input stays within seconds.
  o.maxTicks = o.maxTotalTicks = longest > 200 ? kTicksForLongCalls : kTicksForShortCalls;
  std::istringstream in(text);
  std::ostringstream out, err;
  const int code = runScript(in, out, err, o);

  QUORVAN_EXPECT(code == 0 || code == 1 || code == 2);
  if (code == 2) {
    // The last line of the errors names the script and the bad line.
    std::string errors = err.str();
    QUORVAN_EXPECT(!errors.empty() && errors.back() == '\n');
    errors.pop_back();
    const std::string last =
        errors.substr(errors.rfind('\n') == std::string::npos ? 0 : errors.rfind('\n') + 1);
    QUORVAN_EXPECT(last.rfind("fuzz.txt:", 0) == 0);
    const std::size_t digits = last.find_first_not_of("0123456789", 9);
    QUORVAN_EXPECT(digits != std::string::npos && digits > 9 && last[digits] == ':');
  }
  if (json) {
    const nlohmann::json j = nlohmann::json::parse(out.str(), nullptr, false);
    QUORVAN_EXPECT(!j.is_discarded() && j.is_object());
    QUORVAN_EXPECT(j.contains("labels") && j.contains("panels") && j.contains("writeFailures"));
    QUORVAN_EXPECT(code != 2 || j.contains("error"));
  }
  // Every file of the skeleton is still there, none shortened.
  for (const SkeletonEntry& e : workingDirectorySkeleton()) {
    if (std::string_view(e.path).back() == '/') continue;
    std::error_code ec;
    const auto now = std::filesystem::file_size(workDir() + "/" + e.path, ec);
    QUORVAN_EXPECT(!ec && now >= e.size);
  }
  return 0;
}
