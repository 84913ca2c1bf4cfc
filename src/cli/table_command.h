#pragma once
// `quorvan-lab table`: Resolution Tables shown, and converted between the
// table file and the open formats.
#include <CLI/CLI.hpp>

#include "cli/cli_options.h"

namespace quorvan {

Command addTableCommand(CLI::App& top);

}  // namespace quorvan
