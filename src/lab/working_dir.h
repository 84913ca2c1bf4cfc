#pragma once
// The files and folders a working directory holds so that every reader and
// writer of the laboratory finds its file: the system never creates a file
// itself, it only overwrites existing ones.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace quorvan {

struct SkeletonEntry {
  const char* path;  // relative; a folder when size is 0 and the path ends in '/'
  std::size_t size;  // bytes of a zero-filled file
  // The file's bytes when it is not zero-filled (the picture), else null.
  std::vector<unsigned char> (*content)() = nullptr;
};

std::span<const SkeletonEntry> workingDirectorySkeleton();

// Creates whatever of the skeleton is missing in `dir`, leaving every
// existing file as it is. Each file is created whole or not at all, so two
// runs preparing one folder at once, or a full disk, never leave half a
// file; a file shorter than the laboratory makes it (cut short by something
// else) is reported, never used or overwritten. Returns false (with a
// reason) when it cannot.
bool prepareWorkingDirectory(const std::string& dir, std::string* error = nullptr);

// One run at a time in a working directory: two runs on one folder would
// each believe the table files theirs. The lock is the advisory lock of the
// file ".quorvan.lock" in it, held while the object lives and let go by the
// system when the process ends, however it ends.
class WorkingDirectoryLock {
 public:
  WorkingDirectoryLock() = default;
  WorkingDirectoryLock(const WorkingDirectoryLock&) = delete;
  WorkingDirectoryLock& operator=(const WorkingDirectoryLock&) = delete;
  ~WorkingDirectoryLock();
  // Takes the lock, creating the folder and the lock file when missing;
  // with `wait`, waits for another run to end. False with a reason naming
  // the folder when another run holds it (without `wait`) or it cannot be
  // taken.
  bool acquire(const std::string& dir, bool wait, std::string& error);
  bool held() const { return fd_ >= 0; }
  // The last refusal was another run holding the folder (a front end with
  // a way to wait can say so).
  bool busyElsewhere() const { return busyElsewhere_; }

 private:
  int fd_ = -1;
  bool busyElsewhere_ = false;
};

}  // namespace quorvan
