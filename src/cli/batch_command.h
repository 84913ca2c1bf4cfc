#pragma once
// `quorvan-lab batch`: the batch statistics of "Timer10" at full speed.
#include <CLI/CLI.hpp>

#include "cli/cli_options.h"

namespace quorvan {

Command addBatchCommand(CLI::App& top);

}  // namespace quorvan
