#include "lab/working_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_access.h"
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

namespace {

// A skeleton file, created whole beside its place and then moved there; if
// another run made it meanwhile, theirs stays.
bool createWhole(const std::filesystem::path& p, const std::vector<unsigned char>& bytes, std::string& reason) {
  removeStaleTemporaries(p.string(), ".new");
  const std::string temp = p.string() + ".new" + std::to_string(::getpid());
  std::FILE* out = std::fopen(temp.c_str(), "wbx");
  if (!out) return reason = std::strerror(errno), false;
  errno = 0;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
            ::fsync(::fileno(out)) == 0;
  int why = errno;
  if (std::fclose(out) != 0 && ok) ok = false, why = errno;
  // link() never replaces: a file made meanwhile by another run is kept.
  if (ok && ::link(temp.c_str(), p.c_str()) != 0 && errno != EEXIST) ok = false, why = errno;
  ::unlink(temp.c_str());
  if (!ok) reason = std::strerror(why != 0 ? why : EIO);
  return ok;
}

}  // namespace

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
    const auto status = fs::status(p, ec);
    if (fs::exists(status)) {
      // Something else in a file's place is refused by each reader and
      // writer in turn, at once and without waiting on it.
      if (!fs::is_regular_file(status)) continue;
      const auto size = fs::file_size(p, ec);
      if (ec) return fail(p, ec.message());
      // The laboratory never shortens a file: a short one was cut by
      // something else (a full disk, a copy stopped halfway).
      if (size < e.size)
        return fail(p, std::to_string(size) + " bytes, fewer than the " + std::to_string(e.size) +
                           " of a whole one; it was cut short: remove it, and a fresh one is made");
      continue;
    }
    std::vector<unsigned char> bytes = e.content ? e.content() : std::vector<unsigned char>(e.size, 0);
    bytes.resize(e.size, 0);
    std::string reason;
    if (!createWhole(p, bytes, reason)) return fail(p, reason);
  }
  return true;
}

WorkingDirectoryLock::~WorkingDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool WorkingDirectoryLock::acquire(const std::string& dir, bool wait, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return error = "cannot make " + dir + ": " + ec.message(), false;
  const std::string path = (fs::path(dir) / ".quorvan.lock").string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A folder nobody may write to: a lock file already there still locks;
    // without one, no run can write there, so there is nothing to guard.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
  }
  if (fd < 0) return error = "cannot lock " + dir + ": " + std::strerror(errno), false;
  int r;
  do r = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int why = errno;
    ::close(fd);
    busyElsewhere_ = why == EWOULDBLOCK;
    if (busyElsewhere_) return error = "another Quorvan run is working in " + dir + "; wait for it to end", false;
    return error = "cannot lock " + dir + ": " + std::strerror(why), false;
  }
  fd_ = fd;
  return true;
}

}  // namespace quorvan
