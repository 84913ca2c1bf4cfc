/*
 * Holds what the quorvan-lab subcommands share: a help formatter that puts each subcommand's own
 * usage lines first, helpers that ready the working directory or an output folder and return an
 * exit code, and strict parsing of whole numbers. The validators built on that parsing accept
 * option text only in range, so numberOf can read it later without failing.
 */
#include "cli/cli_options.h"

#include "formats/table_formats.h"
#include "lab/working_dir.h"

#include <charconv>
#include <filesystem>
#include <limits>

namespace quorvan {

// A name registered with `add` gets its own usage lines, and anything else gets the top ones. The
// description follows here because make_description returns nothing, so it appears only once.
std::string UsageFormatter::make_usage(const CLI::App* app, std::string) const {
  const auto it = usages_.find(app->get_name());
  const std::string& usage = it == usages_.end() ? topUsage_ : it->second;
  return usage + "\n" + app->get_description() + "\n";
}

int openWorkingDirectory(const std::string& dir, bool wait, WorkingDirectoryLock& lock, const CliStreams& io) {
  std::string error;
  if (!lock.acquire(dir, wait, error)) {
    // The hint about `--wait` is added only when the directory is held by another run.
    io.err << "quorvan-lab: " << error << (lock.busyElsewhere() ? " (or pass --wait)" : "") << "\n";
    return 2;
  }
  if (!prepareWorkingDirectory(dir, &error)) {
    io.err << "quorvan-lab: cannot prepare " << dir << ": " << error << "\n";
    return 2;
  }
  return 0;
}

int makeOutputFolder(const std::string& dir, const char* command, const CliStreams& io) {
  std::error_code ec;
  // A folder that already exists is no error, so an existing output folder is reused.
  std::filesystem::create_directories(dir, ec);
  if (!ec) return 0;
  io.err << "quorvan-lab " << command << ": cannot make " << dir << ": " << ec.message() << "\n";
  return 1;
}

// A leading '+' is skipped because from_chars does not accept one. Text after the number, an empty
// text, or a value too large for long long all give nothing; "12x" and "99999999999999999999" are
// both refused.
std::optional<long long> wholeNumber(const std::string& v, long long lo, long long hi) {
  const char* begin = v.data() + (!v.empty() && v[0] == '+' ? 1 : 0);
  const char* end = v.data() + v.size();
  long long n = 0;
  const auto [at, ec] = std::from_chars(begin, end, n);
  if (ec != std::errc() || at != end || n < lo || n > hi) return std::nullopt;
  return n;
}

// The range text is built once and kept in the closure. Following CLI11's convention, an empty
// string means the value is accepted.
CLI::Validator wholeNumberIn(long long lo, long long hi) {
  const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& v) -> std::string {
        return wholeNumber(v, lo, hi) ? std::string() : "not a whole number in " + range + ": " + v;
      },
      "", "wholeNumberIn");
}

// Calling value() throws on text that is not a number, so this expects text that a wholeNumberIn
// validator has already accepted.
long long numberOf(const std::string& v) {
  return wholeNumber(v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()).value();
}

const CLI::Validator kInt32 =
    wholeNumberIn(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());

const CLI::Validator kMask(
    [](std::string& v) -> std::string {
      Mask m;
      return parseMask(v, m) ? std::string() : "bad mask list: " + v;
    },
    "", "mask");

const CLI::Validator kOrder(
    [](std::string& v) -> std::string {
      return v == ">>" || v == "<<" ? std::string() : "not >> or <<: " + v;
    },
    "", "order");

// tableFormatOf also knows Dat, but these options take only .csv or .json.
const CLI::Validator kOpenTableFormat(
    [](std::string& v) -> std::string {
      const std::optional<TableFormat> f = tableFormatOf(v);
      return f && *f != TableFormat::Dat ? std::string() : "not a .csv or .json file name: " + v;
    },
    "", "open table format");

}  // namespace quorvan
