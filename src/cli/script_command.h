#pragma once
// `quorvan-lab script`: a laboratory script, one command a line.
#include <CLI/CLI.hpp>

#include "cli/cli_options.h"

namespace quorvan {

Command addScriptCommand(CLI::App& top);

}  // namespace quorvan
