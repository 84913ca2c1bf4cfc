// quorvan-lab: the laboratory without a window. Each subcommand lives in a
// file of its own (test_command.cpp, script_command.cpp, batch_command.cpp,
// atlas_command.cpp); this one only chooses among them.
#include "cli/lab_cli.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "cli/atlas_command.h"
#include "cli/batch_command.h"
#include "cli/cli_options.h"
#include "cli/script_command.h"
#include "cli/sweep_command.h"
#include "cli/table_command.h"
#include "cli/test_command.h"

namespace quorvan {
namespace {

constexpr const char* kTopUsage =
    "usage: quorvan-lab test [--trials K] [--mask LIST] [--order >>|<<] [--npoint N] [...]\n"
    "       quorvan-lab script FILE [--dir DIR] [--clock SECONDS] [--seed S] [--json]\n"
    "       quorvan-lab batch [--runs K] [--clock SECONDS] [--seed S] [--json]\n"
    "       quorvan-lab atlas [--trials K] [--cells L:R,...] [--merge FILE.json...] [...]\n"
    "       quorvan-lab sweep SPEC.json [--part I/N] [--resume] [--merge FILE...] [...]\n"
    "       quorvan-lab table show FILE | table convert IN OUT\n"
    "       quorvan-lab COMMAND --help\n";

}  // namespace

int runLabCli(int argc, const char* const* argv, const CliStreams& io) {
  CLI::App app("The Quorvan laboratory without a window.", "quorvan-lab");
  auto formatter = std::make_shared<UsageFormatter>(kTopUsage);
  app.formatter(formatter);
  app.require_subcommand(1);
  const std::vector<Command> commands = {addTestCommand(app), addScriptCommand(app), addBatchCommand(app),
                                         addAtlasCommand(app), addSweepCommand(app), addTableCommand(app)};
  for (const Command& c : commands) formatter->add(c.app->get_name(), c.usage);

  // CLI11 would take an unknown command for a stray argument and only say
  // that a command is required.
  if (argc >= 2 && argv[1][0] != '-') {
    bool known = false;
    for (const Command& c : commands) known = known || c.app->get_name() == argv[1];
    if (!known) {
      io.err << "quorvan-lab: unknown command '" << argv[1] << "'\n" << app.help();
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    io.out << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    // help() is the help of the subcommand the error arose in, if any.
    io.err << "quorvan-lab: " << e.what() << "\n" << app.help();
    return 2;
  }
  for (const Command& c : commands)
    if (c.app->parsed()) return c.run(io);
  return 2;
}

}  // namespace quorvan
