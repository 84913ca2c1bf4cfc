#pragma once
// The working directory of the targets that drive a whole laboratory: as
// `make run` leaves it (library files left out; an input adds those it
// wants), prepared once and copied afresh for every input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz_support.h"
#include "lab/working_dir.h"

namespace quorvan::fuzz {

inline const std::string& workDir() {
  static const std::string dir = scratchDir() + "/work";
  return dir;
}

inline void resetWorkingDirectory() {
  namespace fs = std::filesystem;
  static const std::string pristine = [] {
    const std::string dir = scratchDir() + "/pristine";
    std::string why;
    if (!prepareWorkingDirectory(dir, &why)) {
      std::fprintf(stderr, "cannot prepare %s: %s\n", dir.c_str(), why.c_str());
      std::abort();
    }
    return dir;
  }();
  std::error_code ec;
  fs::remove_all(workDir(), ec);
  fs::copy(pristine, workDir(), fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "cannot copy %s: %s\n", pristine.c_str(), ec.message().c_str());
    std::abort();
  }
}

}  // namespace quorvan::fuzz
