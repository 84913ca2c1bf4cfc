// The reader of `quorvan-lab atlas --merge`: any bytes as an atlas part
// (.json, or .jsonl by the first byte), merged alone. The merge promises an
// exit code of 0, 1 or 2 and a message for each refusal, never a crash or
// undefined behaviour whatever the numbers, types and sizes in the file;
// and what it accepts, written out, merges again to the very same bytes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/lab_cli.h"
#include "fuzz_support.h"

using namespace quorvan;

namespace {

int merge(const std::string& file, const std::string& out, std::string& errors) {
  const char* argv[] = {"quorvan-lab", "atlas", "--merge", file.c_str(), "--out", out.c_str()};
  std::istringstream in;
  std::ostringstream printed, err;
  const CliStreams io{in, printed, err, false};
  const int code = runLabCli(6, argv, io);
  errors = err.str();
  return code;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string dir = fuzz::scratchDir();
  const std::string part = dir + (data[0] & 1 ? "/part.jsonl" : "/part.json");
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  std::string errors;
  const int code = merge(part, dir + "/merged", errors);
  QUORVAN_EXPECT(code == 0 || code == 1 || code == 2);
  if (code == 2) QUORVAN_EXPECT(errors.rfind("quorvan-lab atlas: ", 0) == 0);
  if (code == 0) {
    // What was accepted is an atlas of its own: merged again, the same.
    std::string again;
    QUORVAN_EXPECT(merge(dir + "/merged/atlas.json", dir + "/again", again) == 0);
    QUORVAN_EXPECT(bytesOf(dir + "/again/atlas.json") == bytesOf(dir + "/merged/atlas.json"));
  }
  std::error_code ec;
  std::filesystem::remove(part, ec);
  return 0;
}
