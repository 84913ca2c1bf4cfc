#pragma once
// `quorvan-lab atlas`: the mask atlas, computed, merged and drawn.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "lab/atlas.h"

namespace quorvan {

Command addAtlasCommand(CLI::App& top);

}  // namespace quorvan
