#include "lab/working_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "initial/tool_files.h"
#include "render/sample_picture.h"

namespace quorvan {
namespace {

constexpr SkeletonEntry kSkeleton[] = {
    {"CA/ca.dat", 154},
    {"CA/ca2.dat", 154},
    {"CA/ca3.dat", 154},
    {"CA/ca4.dat", 154},
    {"CA/ca5.dat", 154},
    {"RT/rt1.dat", 8044},
    {"RT/rt2.dat", 8044},
    {"RT/rtU.dat", 8044},
    {"RT/rtemp.dat", 8044},
    {"RT_4/", 0},
    {"RT_5/", 0},
    {"RT_6/", 0},
    // The freeze mask of the start-up square (11 x 11), the example table,
    // and the picture of the "READ FROM FILE" items, drawn by the model.
    {"MA/mafin.dat", 121},
    {"examp/Exr.dat", ExampleTableSize},
    {"data/1_1.BMP", 54 + 3 * SamplePictureSide* SamplePictureSide, samplePicture},
};

}  // namespace

std::span<const SkeletonEntry> workingDirectorySkeleton() { return kSkeleton; }

bool prepareWorkingDirectory(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const fs::path& at, const std::string& reason) {
    if (error) *error = at.string() + ": " + reason;
    return false;
  };
  for (const SkeletonEntry& e : kSkeleton) {
    const fs::path p = fs::path(dir) / e.path;
    const std::string name = e.path;
    std::error_code ec;
    const bool isDirectory = !name.empty() && name.back() == '/';
    // Each step's own error is the reason given: a plain file where a
    // directory belongs says "Not a directory", an unwritable one
    // "Permission denied".
    fs::create_directories(isDirectory ? p : p.parent_path(), ec);
    if (ec) return fail(isDirectory ? p : p.parent_path(), ec.message());
    if (isDirectory) continue;
    const bool present = fs::exists(p, ec);
    if (ec) return fail(p, ec.message());
    if (present) continue;
    std::vector<unsigned char> bytes = e.content ? e.content() : std::vector<unsigned char>(e.size, 0);
    bytes.resize(e.size, 0);
    errno = 0;
    std::FILE* out = std::fopen(p.c_str(), "wbx");  // never over a file that appeared meanwhile
    if (!out) return fail(p, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const int writeError = errno;
    if (std::fclose(out) != 0 || !written)
      return fail(p, std::strerror(written ? errno : writeError != 0 ? writeError : EIO));
  }
  return true;
}

}  // namespace quorvan
