/*
 * Registers the `script` subcommand and turns its parsed options into a ScriptOptions for
 * runScript. addScriptCommand creates a shared ScriptArgs that CLI11 fills while parsing, and the
 * run lambda later passes it to runScriptFile. runScriptFile opens the script (or uses standard
 * input for "-"), locks the working directory, makes a picture canvas and converts the already
 * checked number strings. The lock and the canvas both live until runScript returns.
 */
#include "cli/script_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "cli/pictures.h"
#include "cli/script.h"
#include "lab/working_dir.h"

namespace quorvan {
namespace {

constexpr const char* kUsage =
    "usage: quorvan-lab script FILE [--dir DIR] [--clock SECONDS] [--seed S] [--max-seconds S] [--wait]\n"
    "                          [--json]\n";

// Shown as the footer of the subcommand's help, after the options.
constexpr const char* kCommands =
    "Commands:\n"
    "  click NAME            a button, a menu item, a group box or a library item "
    "(Library_RT_5_r_3_3_dat)\n"
    "  check NAME on|off     click a check box or a check-mark menu item if its state differs\n"
    "  type NAME TEXT        replace an edit's text with the rest of the line (may be empty)\n"
    "  select NAME ITEM      click item ITEM (0, 1, ...) of a radio group\n"
    "  spin NAME up|down     click an arrow of a spinner\n"
    "  mouse down|move X Y   a press or a move of the mouse over the diagram, in client coordinates\n"
    "  tick NAME [COUNT]     COUNT ticks (default 1) of a timer, while it is enabled\n"
    "  run [MS]              fire the enabled timers until none is (at most 200000000 steps), or for MS ms\n"
    "                        of timer time\n"
    "  trials K              the same until K more trials have been analysed or the test halts\n"
    "  answer PATH|cancel    what the next file dialog returns\n"
    "  seed S                set the generator's state to S (0..4294967295)\n"
    "  print NAME|labels     a control's value, or every label\n"
    "  picture FILE.png      the diagram as the window draws it\n"
    "  # ...                 a comment";

// Numbers are kept as strings so that an empty string means the option was not given;
// wholeNumberIn checks their range while parsing, and numberOf converts them later.
struct ScriptArgs {
  std::string file;
  std::string dir = ".";
  std::string clock;  // empty: the real clock
  std::string seed;   // empty: as start-up leaves the generator
  std::string maxSeconds;
  bool json = false;
  bool wait = false;  // for another run in the same folder to end
};

void addOptions(CLI::App* script, ScriptArgs& a) {
  // A literal "-" is not a path: runScriptFile reads standard input for it and names it "<stdin>"
  // in messages.
  script->add_option("FILE", a.file, "the script; - reads standard input")->type_name("")->required();
  script
      ->add_option("--dir", a.dir,
                   "working directory of every file and picture (default .); missing skeleton files are "
                   "created")
      ->type_name("DIR");
  // The check limits the value to 0..4294967295, so the later cast to std::uint32_t keeps it
  // unchanged.
  script
      ->add_option("--clock", a.clock,
                   "the calendar time in seconds that every reseed from the clock reads (default: the real "
                   "clock)")
      ->type_name("SECONDS")
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
  script->add_option("--seed", a.seed, "the generator's state right after start-up, 0..4294967295")
      ->type_name("S")
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
  // The range starts at 1, so "--max-seconds 0" is refused; leaving the option out keeps
  // ScriptOptions::maxSeconds at 0, which means no limit.
  script->add_option("--max-seconds", a.maxSeconds, "no timer tick fires after this many seconds of the script")
      ->type_name("S")
      ->check(wholeNumberIn(1, 1'000'000'000));
  script->add_flag("--json", a.json, "print one JSON object of every control's state at the end");
  script->add_flag("--wait", a.wait, "when another run works in DIR, wait for it to end instead of refusing");
  script->footer(kCommands);
}

// Opens the script, or says why it cannot be read.
bool openScript(const std::string& name, std::ifstream& file, std::ostream& err) {
  // The error_code overload does not throw; if the test fails, for example on a missing path, the
  // result is false and the open below reports the failure.
  std::error_code ec;
  // A directory is refused here with its own message, so it never gets as far as the open.
  if (std::filesystem::is_directory(name, ec)) {
    err << "quorvan-lab: cannot read script " << name << ": it is a directory\n";
    return false;
  }
  // errno is cleared so that no stale value is reported; if the open fails without setting errno,
  // the message is "cannot open".
  errno = 0;
  file.open(name, std::ios::binary);
  if (!file) {
    err << "quorvan-lab: cannot read script " << name << ": " << (errno ? std::strerror(errno) : "cannot open")
        << "\n";
    return false;
  }
  return true;
}

// Returns 2 when the script cannot be read, the nonzero code of openWorkingDirectory when the
// folder cannot be used, and runScript's code otherwise.
int runScriptFile(const ScriptArgs& a, const CliStreams& io) {
  std::ifstream file;
  std::istream* in = &io.in;
  if (a.file != "-") {
    if (!openScript(a.file, file, io.err)) return 2;
    in = &file;
  }
  WorkingDirectoryLock lock;
  // The script is opened first, so an unreadable script returns 2 before the directory is locked.
  // The lock is held for the whole run.
  if (const int code = openWorkingDirectory(a.dir, a.wait, lock, io)) return code;
  // A build with pictures always draws, so that any `picture` line, however
  // late, shows what the window would show.
  const std::unique_ptr<PictureCanvas> pictures = makePictureCanvas();
  ScriptOptions o;
  o.fileName = a.file == "-" ? "<stdin>" : a.file;
  o.workDir = a.dir;
  if (!a.clock.empty()) o.clockSeconds = static_cast<std::uint32_t>(numberOf(a.clock));
  if (!a.seed.empty()) o.seed = static_cast<std::uint32_t>(numberOf(a.seed));
  if (!a.maxSeconds.empty()) o.maxSeconds = numberOf(a.maxSeconds);
  o.json = a.json;
  // The canvas stays owned by the unique_ptr above, which outlives the runScript call;
  // ScriptOptions only borrows it.
  o.pictures = pictures.get();
  return runScript(*in, io.out, io.err, o);
}

}  // namespace

Command addScriptCommand(CLI::App& top) {
  // Shared so that the options bound by addOptions and the run lambda both refer to the same
  // ScriptArgs after this function returns.
  auto args = std::make_shared<ScriptArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand("script",
                             "Runs a laboratory script: one command a line, each acting on a control of the main "
                             "window by its object name.");
  addOptions(c.app, *args);
  c.run = [args](const CliStreams& io) { return runScriptFile(*args, io); };
  return c;
}

}  // namespace quorvan
