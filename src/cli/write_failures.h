#pragma once
// Failed writes as the headless commands report them. The window keeps
// silent about a file it could not write; here a researcher must learn of
// it: each path and reason once on standard error, the same in the JSON,
// and a failing exit status.
#include <nlohmann/json.hpp>
#include <ostream>

#include "files/file_access.h"

namespace quorvan {

// Prints one line per failure; returns whether there was any.
inline bool reportWriteFailures(const FileAccess& files, std::ostream& err) {
  for (const FileAccess::WriteFailure& f : files.writeFailures())
    err << "quorvan-lab: could not write " << f.path << ": " << f.reason
        << (f.times > 1 ? " (" + std::to_string(f.times) + " times)" : std::string()) << "\n";
  return !files.writeFailures().empty();
}

inline nlohmann::ordered_json writeFailuresJson(const FileAccess& files) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const FileAccess::WriteFailure& f : files.writeFailures())
    list.push_back({{"path", f.path}, {"reason", f.reason}, {"times", f.times}});
  return list;
}

}  // namespace quorvan
