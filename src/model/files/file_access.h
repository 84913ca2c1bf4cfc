#pragma once
// Every reader and writer of the laboratory's files goes through here.
// Files are named by paths relative to the working directory. Readers open
// existing regular files for reading only; writers overwrite existing
// regular files in place (never creating or shortening them), except the one
// whole-file replacement below. Anything but a regular file (a FIFO, a
// device, a directory) is refused at once and never waited on. A file that
// cannot be used makes the access do nothing; each failed write is noted
// for the front ends that report them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan {

class AtomicFile;

class FileAccess {
 public:
  explicit FileAccess(std::string workDir = {}) : workDir_(std::move(workDir)) {}

  std::string resolve(std::string_view path) const;

  // Opens an existing file at offset 0; false when it cannot be opened.
  class File {
   public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    bool isOpen() const { return fd_ >= 0; }
    // Reads up to n bytes from the current offset; returns how many arrived.
    std::size_t read(void* into, std::size_t n);
    std::size_t write(const void* from, std::size_t n);
    // Moves to a byte offset from the start; false when the offset cannot be
    // reached (negative, or the file is closed).
    bool seek(std::int64_t offset);
    // The file's length in bytes; -1 when it is closed or cannot be told.
    std::int64_t size() const;
    void close();

   private:
    friend class FileAccess;
    friend class AtomicFile;
    int fd_ = -1;
  };

  // Opens an existing regular file for reading at offset 0; false when
  // there is none that can be read.
  bool openForReading(std::string_view path, File& file) const;

  // Writes the n bytes over the start of an existing regular file, keeping
  // its length and the bytes past n. True when all n bytes were written;
  // otherwise the failure is noted.
  bool overwriteStart(std::string_view path, const void* bytes, std::size_t n) const;

  // Makes `path` hold exactly these bytes, creating the file when it is
  // missing: the only writer that may create or shorten a file. The bytes go
  // to a fresh file beside it first, which then takes the old one's place,
  // so a write that fails part way leaves the old file as it was. False when
  // nothing could be written.
  bool replaceWhole(std::string_view path, const void* bytes, std::size_t n) const;
  const std::string& workDir() const { return workDir_; }

  // What tells one state of a file from another without reading it: which
  // file it is, its size and when it last changed. A writer that remembers
  // its file's stamp knows whether anyone has touched the file since.
  struct Stamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  // The stamp of the file at `path`; a missing file has the default stamp.
  Stamp stamp(std::string_view path) const;

  // Writes that did not happen, each path and reason once with the number
  // of times it failed. The window keeps silent about them; the headless
  // front end reports them and fails.
  struct WriteFailure {
    std::string path;
    std::string reason;
    std::int64_t times = 0;
  };
  const std::vector<WriteFailure>& writeFailures() const { return failures_; }

 private:
  void noteFailure(std::string_view path, std::string reason) const;

  std::string workDir_;
  // Distinct failures are few (a handful of files, a handful of reasons);
  // past the cap further ones are counted in the last entry.
  static constexpr std::size_t kMaxFailures = 32;
  mutable std::vector<WriteFailure> failures_;
};

// A file written whole or not at all: the bytes go to a fresh file beside
// the target, which takes the target's place only when every byte is on
// disk, so an interruption or a full disk never leaves half a file where the
// target was. Uncommitted, the fresh file is removed.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();
  // False with the reason when the target cannot be written (a directory or
  // another special file in its place, a missing or unwritable folder).
  bool open(const std::string& target, std::string& error);
  bool write(const void* bytes, std::size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }
  // Puts the file in the target's place; false with the reason when any
  // write or the move failed, and then the target is as it was.
  bool commit(std::string& error);

 private:
  void flush();
  void discard();
  std::string target_, temp_;
  int fd_ = -1;
  int mode_ = -1;  // the replaced file's permissions, kept; -1: a new file
  int writeError_ = 0;
  std::string buffer_;
};

// Removes what writers killed before they finished left beside `target`:
// files named TARGET + marker + PID + "-..." whose process is gone. A live
// writer's file stays.
void removeStaleTemporaries(const std::string& target, const std::string& marker);

// Little-endian 32-bit fields of the binary files.
void putInt32(unsigned char* at, std::int32_t value);
std::int32_t getInt32(const unsigned char* at);

}  // namespace quorvan
