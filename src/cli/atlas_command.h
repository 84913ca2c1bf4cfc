#pragma once
// `quorvan-lab atlas`: the mask atlas, computed, merged and drawn.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "lab/atlas.h"

namespace quorvan {

Command addAtlasCommand(CLI::App& top);

// The chart as an 8-bit BMP: false with a reason when it cannot be written,
// also in a build without Qt.
bool writeAtlasPicture(const std::vector<AtlasCell>& cells, int trials, const std::string& path,
                       std::string& error);

}  // namespace quorvan
