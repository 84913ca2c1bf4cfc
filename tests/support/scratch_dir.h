#pragma once
// The one way the suites make a scratch directory: a fresh, uniquely named
// folder under the system's temporary directory, removed when its owner
// goes (or, for scratch(), when the test program ends).
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quorvan::testing_support {

namespace fs = std::filesystem;

inline fs::path makeScratchDirectory() {
  static std::mt19937_64 names{std::random_device{}()};
  fs::path d;
  do d = fs::temp_directory_path() / ("quorvan-test-" + std::to_string(names()));
  while (!fs::create_directories(d));
  return d;
}

class ScratchDir {
 public:
  ScratchDir() : path_(makeScratchDirectory()) {}
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  operator const fs::path&() const { return path_; }
  fs::path operator/(const fs::path& p) const { return path_ / p; }
  std::string string() const { return path_.string(); }

 private:
  fs::path path_;
};

// A scratch directory that lives until the test program ends.
inline fs::path scratch() {
  static std::vector<std::unique_ptr<ScratchDir>> kept;
  kept.push_back(std::make_unique<ScratchDir>());
  return kept.back()->path();
}

}  // namespace quorvan::testing_support
