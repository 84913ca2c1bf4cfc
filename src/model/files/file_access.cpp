/*
 * Provides the program's file access on top of POSIX calls. Paths are resolved against a working
 * directory. Readers and in-place writers open only existing regular files, without blocking on
 * them. Whole-file replacement goes through AtomicFile: it writes a uniquely named temporary
 * beside the target, gathers bytes in a buffer, syncs the file and renames it over the target.
 * Failed writes are kept in a deduplicated, capped list. File's read and write loops retry
 * interrupted calls, and the int32 helpers encode the little-endian fields of the binary files.
 */
#include "files/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quorvan {

std::string FileAccess::resolve(std::string_view path) const {
  // An empty working directory or an absolute path is returned unchanged; workDir "run" with
  // "a.bin" gives "run/a.bin", and "run/" gets no second slash.
  if (workDir_.empty() || (!path.empty() && path.front() == '/')) return std::string(path);
  std::string full = workDir_;
  if (full.back() != '/') full.push_back('/');
  full.append(path);
  return full;
}

namespace {

constexpr const char* kNotRegular = "not a regular file";

// Opens an existing file without waiting on it (a FIFO with no other end
// would block an ordinary open) and keeps it only when it is a regular
// file. On failure returns -1 with the reason.
int openRegular(const std::string& path, int access, std::string& reason) {
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A FIFO opened for writing with no reader answers ENXIO; say what it is.
    struct stat st {};
    // When the path exists but is not a regular file, the reason names that rather than the open's
    // error.
    reason = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? kNotRegular : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    reason = kNotRegular;
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; reads and writes go on as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool FileAccess::openForReading(std::string_view path, File& file) const {
  file.close();
  std::string reason;
  // Read failures are not noted; the caller only sees false.
  file.fd_ = openRegular(resolve(path), O_RDONLY, reason);
  return file.fd_ >= 0;
}

bool FileAccess::overwriteStart(std::string_view path, const void* bytes, std::size_t n) const {
  std::string reason;
  FileAccess::File f;
  // Never created, never truncated: a missing file is a failed write.
  f.fd_ = openRegular(resolve(path), O_WRONLY, reason);
  if (f.fd_ < 0) {
    noteFailure(path, reason);
    return false;
  }
  // Clearing errno lets a short write that set no error get the fixed message instead of a stale
  // reason.
  errno = 0;
  if (f.write(bytes, n) != n) {
    noteFailure(path, errno != 0 ? std::strerror(errno) : "the file took fewer bytes than written");
    return false;
  }
  return true;
}

FileAccess::Stamp FileAccess::stamp(std::string_view path) const {
  struct stat st {};
  if (::stat(resolve(path).c_str(), &st) != 0) return {};
  Stamp s;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  // Seconds and nanoseconds fold into one count: 2 s and 5 ns give 2000000005.
  s.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
  s.changedNs = std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec;
  return s;
}

void FileAccess::noteFailure(std::string_view path, std::string reason) const {
  for (WriteFailure& f : failures_) {
    // A repeat of the same path and reason only raises its count, so three identical failures make
    // one entry with times 3.
    if (f.path == path && f.reason == reason) {
      ++f.times;
      return;
    }
  }
  // Once 32 distinct entries exist, any new distinct failure is added to the last entry's count,
  // so the list never grows past kMaxFailures.
  if (failures_.size() >= kMaxFailures) {
    ++failures_.back().times;
    return;
  }
  failures_.push_back({std::string(path), std::move(reason), 1});
}

bool FileAccess::replaceWhole(std::string_view path, const void* bytes, std::size_t n) const {
  const std::string target = resolve(path);
  std::string error;
  AtomicFile f;
  if (!f.open(target, error) || !f.write(bytes, n) || !f.commit(error)) {
    noteFailure(path, error.empty() ? "no file name" : error);
    return false;
  }
  return true;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  fd_ = -1;
  temp_.clear();
}

void removeStaleTemporaries(const std::string& target, const std::string& marker) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  // For "/d/out.bin" and ".part", the folder is "/d/" and the prefix is "out.bin.part".
  const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + marker;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // The prefix must be followed by a positive decimal process id and then "-" or the end of the
    // name: "out.bin.part4211-0" yields 4211, while "out.bin.partx" is skipped.
    if (end == digits || pid <= 0 || (*end != '-' && *end != '\0')) continue;
    // Signal 0 only probes. ESRCH means no such process exists, so its temporary goes; other
    // errors such as EPERM keep the file.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink((folder + name).c_str());
  }
  ::closedir(dir);
}

bool AtomicFile::open(const std::string& target, std::string& error) {
  discard();
  writeError_ = 0;
  mode_ = -1;
  buffer_.clear();
  target_ = target;
  if (target_.empty()) {
    error = "no file name";
    return false;
  }
  // A link is followed, so the file it names gets the bytes, not the link.
  if (char* real = ::realpath(target_.c_str(), nullptr)) {
    target_ = real;
    std::free(real);
  }
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) {
      error = kNotRegular;
      return false;
    }
    // An existing target's permission bits are kept for the replacement; for a missing target
    // mode_ stays -1, and the file keeps the 0666 it was created with, less the umask.
    mode_ = static_cast<int>(old.st_mode & 07777);
  }
  removeStaleTemporaries(target_, ".part");
  // A name combines the process id with the attempt number. O_EXCL refuses a name that exists, so
  // up to 100 names are tried, and any error other than EEXIST stops at once.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = target_ + ".part" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error = std::strerror(errno);
    temp_.clear();
    return false;
  }
  return true;
}

// The gathered bytes to the file; the first failure is kept.
void AtomicFile::flush() {
  FileAccess::File f;
  f.fd_ = fd_;
  errno = 0;
  if (writeError_ == 0 && f.write(buffer_.data(), buffer_.size()) != buffer_.size())
    writeError_ = errno != 0 ? errno : EIO;
  f.fd_ = -1;
  buffer_.clear();
}

bool AtomicFile::write(const void* bytes, std::size_t n) {
  // Small pieces gather into one buffer; the file sees large writes.
  buffer_.append(static_cast<const char*>(bytes), n);
  // The buffer goes to the file once 65536 bytes have gathered; a smaller remainder waits for
  // commit.
  if (buffer_.size() >= (1u << 16)) flush();
  return writeError_ == 0;
}

bool AtomicFile::commit(std::string& error) {
  if (fd_ < 0) {
    error = "not open";
    return false;
  }
  flush();
  bool ok = writeError_ == 0;
  // Restoring errno makes the reported reason the first write's error.
  if (!ok) errno = writeError_;
  if (ok && mode_ >= 0) ok = ::fchmod(fd_, static_cast<mode_t>(mode_)) == 0;
  if (ok) ok = ::fsync(fd_) == 0;
  if (ok) ok = ::close(fd_) == 0;
  // close has already been tried, so fd_ is reset whether or not it succeeded, and discard will
  // not close it again.
  fd_ = -1;
  if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    error = errno != 0 ? std::strerror(errno) : "the file took fewer bytes than written";
    discard();
    return false;
  }
  // Clearing temp_ keeps the destructor's discard from unlinking a name that is now the target.
  temp_.clear();
  return true;
}

FileAccess::File::~File() { close(); }

bool FileAccess::File::seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) return false;
  // lseek returns the resulting offset; any other value counts as failure.
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

std::int64_t FileAccess::File::size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

void FileAccess::File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::size_t FileAccess::File::read(void* into, std::size_t n) {
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  auto* p = static_cast<unsigned char*>(into);
  while (done < n) {
    const ssize_t got = ::read(fd_, p + done, n - done);
    // EINTR retries the read; end of file (0) or another error returns the count so far.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::size_t FileAccess::File::write(const void* from, std::size_t n) {
  if (fd_ < 0) return 0;
  std::size_t done = 0;
  const auto* p = static_cast<const unsigned char*>(from);
  while (done < n) {
    const ssize_t put = ::write(fd_, p + done, n - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  return done;
}

void putInt32(unsigned char* at, std::int32_t value) {
  // The least significant byte comes first: -2 is stored as FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(value);
  at[0] = static_cast<unsigned char>(u);
  at[1] = static_cast<unsigned char>(u >> 8);
  at[2] = static_cast<unsigned char>(u >> 16);
  at[3] = static_cast<unsigned char>(u >> 24);
}

std::int32_t getInt32(const unsigned char* at) {
  // This reverses putInt32, and the cast restores the sign: FE FF FF FF reads back as -2.
  const std::uint32_t u = std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) |
                          (std::uint32_t{at[3]} << 24);
  return static_cast<std::int32_t>(u);
}

}  // namespace quorvan
