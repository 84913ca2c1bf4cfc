#pragma once
// What every subcommand of quorvan-lab shares: how numbers and masks are
// read from the command line, and how a subcommand is registered beside the
// others with its own usage lines.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "cli/lab_cli.h"
#include "engine/lattice.h"
#include "lab/parse.h"

namespace quorvan {

// A subcommand: its usage lines (which head its --help), its parser, and
// what runs once its options are parsed.
struct Command {
  const char* usage = "";
  CLI::App* app = nullptr;
  std::function<int(const CliStreams&)> run;
};

// Our own usage lines head every help text, before the description: they
// show the options the way a researcher types them, which CLI11's generic
// "[OPTIONS]" does not.
class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string topUsage) : topUsage_(std::move(topUsage)) {}
  void add(const std::string& name, const char* usage) { usages_[name] = usage; }
  std::string make_usage(const CLI::App* app, std::string) const override;
  std::string make_description(const CLI::App*) const override { return {}; }

 private:
  std::string topUsage_;
  std::map<std::string, std::string> usages_;
};

class WorkingDirectoryLock;

// The working directory of a run: held for this run alone (or, with `wait`,
// once another run has let it go) and holding the skeleton. 0 when ready;
// otherwise the exit code, the reason said on `io.err`.
int openWorkingDirectory(const std::string& dir, bool wait, WorkingDirectoryLock& lock, const CliStreams& io);
// An output folder, made when missing. 0 when ready; otherwise 1, said.
int makeOutputFolder(const std::string& dir, const char* command, const CliStreams& io);

// A whole number within [lo, hi], or nothing. CLI11's own conversion
// saturates a number too long for its type, so every number of ours is
// read here, where too long is simply out of range.
std::optional<long long> wholeNumber(const std::string& v, long long lo, long long hi);
CLI::Validator wholeNumberIn(long long lo, long long hi);
// The value of a text that a wholeNumberIn validator has accepted.
long long numberOf(const std::string& v);
// Any 32-bit number: the parameters typed into the window's edits.
extern const CLI::Validator kInt32;

// A mask list as parseMask (lab/parse.h) reads it.
extern const CLI::Validator kMask;
extern const CLI::Validator kOrder;  // ">>" or "<<"
// A file name ending in .csv or .json.
extern const CLI::Validator kOpenTableFormat;

}  // namespace quorvan
