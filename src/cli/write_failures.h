#pragma once
// Failed writes as the headless commands report them. The window keeps
// silent about a file it could not write; here a researcher must learn of
// it: each path and reason once on standard error, the same in the JSON,
// and a failing exit status.
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "files/file_access.h"

namespace quorvan {

using WriteFailures = std::vector<FileAccess::WriteFailure>;

// Prints one line per failure; returns whether there was any.
inline bool reportWriteFailures(const WriteFailures& failures, std::ostream& err) {
  for (const FileAccess::WriteFailure& f : failures)
    err << "quorvan-lab: could not write " << f.path << ": " << f.reason
        << (f.times > 1 ? " (" + std::to_string(f.times) + " times)" : std::string()) << "\n";
  return !failures.empty();
}

inline nlohmann::ordered_json writeFailuresJson(const WriteFailures& failures) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const FileAccess::WriteFailure& f : failures)
    list.push_back({{"path", f.path}, {"reason", f.reason}, {"times", f.times}});
  return list;
}

}  // namespace quorvan
