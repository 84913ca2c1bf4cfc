#pragma once
// What every fuzz target shares: a private scratch directory for the files
// the readers open, and a check that stops the run on a broken promise, so
// that libFuzzer keeps the input that broke it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quorvan::fuzz {

#define QUORVAN_EXPECT(cond)                                         \
  do {                                                               \
    if (!(cond)) ::quorvan::fuzz::broken(#cond, __FILE__, __LINE__); \
  } while (0)

// One directory per process under $TMPDIR (or /dev/shm when it exists, as
// the readers then never touch a disk), removed when the process ends.
inline const std::string& scratchDir() {
  static const std::string dir = [] {
    std::string base = "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t && *t)
      base = t;
    else if (std::filesystem::is_directory("/dev/shm"))
      base = "/dev/shm";
    std::string pattern = base + "/quorvan-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    static struct Cleanup {
      std::string path;
      ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } cleanup{pattern};
    return pattern;
  }();
  return dir;
}

// A promise the code under test broke: say which, then abort so that
// libFuzzer reports it as a finding and saves the input. The scratch
// directory goes first, as nothing after the abort would remove it.
[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "broken promise at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  std::error_code ec;
  std::filesystem::remove_all(scratchDir(), ec);
  std::abort();
}

// Makes `relative` (inside the scratch directory) hold exactly these bytes.
inline void putFile(const std::string& relative, const void* bytes, std::size_t n) {
  const std::filesystem::path p = std::filesystem::path(scratchDir()) / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write the scratch file %s\n", p.c_str());
    std::abort();
  }
}

inline std::string fileBytes(const std::string& relative) {
  std::ifstream in(std::filesystem::path(scratchDir()) / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Byte-wise equality of two ranges of char or unsigned char (a plain char
// may be signed, so the bytes are compared as unsigned).
template <typename It1, typename It2>
bool sameBytes(It1 first, It1 last, It2 other) {
  for (; first != last; ++first, ++other)
    if (static_cast<unsigned char>(*first) != static_cast<unsigned char>(*other)) return false;
  return true;
}

// Takes bytes off the front of the fuzzer's input; an exhausted input reads
// zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  std::size_t left() const { return size_; }
  std::uint8_t byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::int32_t int32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{byte()} << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  // Up to n bytes.
  std::string_view bytes(std::size_t n) {
    n = n < size_ ? n : size_;
    std::string_view s(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return s;
  }
  std::string_view rest() { return bytes(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace quorvan::fuzz
