#pragma once
// The batch statistics written down in JSON: Panel1's counts, the averages
// of each class, the labels as they read, and what made them. quorvan-lab
// batch --json prints this object and the Python module hands it out.
#include <nlohmann/json.hpp>

#include "lab/batch_driver.h"

namespace quorvan {

nlohmann::json batchJson(const BatchSettings& settings, const BatchOutcome& outcome);

}  // namespace quorvan
