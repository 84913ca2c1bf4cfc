#pragma once
// `quorvan-lab test`: the automatic test headless.
#include <CLI/CLI.hpp>

#include "cli/cli_options.h"

namespace quorvan {

Command addTestCommand(CLI::App& top);

}  // namespace quorvan
