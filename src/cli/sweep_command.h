#pragma once
// `quorvan-lab sweep`: the automatic test over a product of settings.
#include <CLI/CLI.hpp>

#include "cli/cli_options.h"

namespace quorvan {

Command addSweepCommand(CLI::App& top);

}  // namespace quorvan
