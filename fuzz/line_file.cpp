// The line file reader: any bytes as "CA/ca5.dat" read into the direct line.
// Input: one byte that seeds the line held before, then the file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "fuzz_support.h"
#include "initial/line_file.h"

using namespace quorvan;
using quorvan::fuzz::Input;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t seed = in.byte();
  const std::string_view contents = in.rest();
  fuzz::putFile("CA/ca5.dat", contents.data(), contents.size());

  static const auto before = std::make_unique<LatticeState>();
  static const auto s = std::make_unique<LatticeState>();
  before->lineLength = seed % (MaxLength + 1);
  for (int q = 0; q < MaxCells; ++q) {
    before->directLine[q] = static_cast<CellState>((q + seed) % 3);
    before->dualLine[q] = static_cast<CellState>((q * 7 + seed) % 3);
  }
  s->lineLength = before->lineLength;
  s->directLine = before->directLine;
  s->dualLine = before->dualLine;

  const FileAccess files(fuzz::scratchDir());
  const LineFileRead r = readLineFile(files, "CA/ca5.dat", *s);
  QUORVAN_EXPECT(r != LineFileRead::Missing);  // the file is there
  QUORVAN_EXPECT(s->dualLine == before->dualLine);
  QUORVAN_EXPECT(fuzz::fileBytes("CA/ca5.dat") == contents);

  // What the reader should make of the bytes: the old ones where the file
  // does not reach, then the whole line checked.
  std::array<unsigned char, LineFileSize> expected{};
  putInt32(expected.data(), before->lineLength);
  std::copy(before->directLine.begin(), before->directLine.end(), expected.begin() + 4);
  std::copy_n(contents.begin(), std::min(contents.size(), LineFileSize), expected.begin());
  const std::int32_t length = getInt32(expected.data());
  const bool valid =
      length >= 0 && length <= MaxLength &&
      std::all_of(expected.begin() + 4, expected.end(), [](unsigned char b) { return b <= A; });
  if (!valid) {
    QUORVAN_EXPECT(r == LineFileRead::Refused);
    QUORVAN_EXPECT(s->lineLength == before->lineLength && s->directLine == before->directLine);
    return 0;
  }
  QUORVAN_EXPECT(r == LineFileRead::Loaded);
  QUORVAN_EXPECT(s->lineLength == length);
  QUORVAN_EXPECT(fuzz::sameBytes(s->directLine.begin(), s->directLine.end(), expected.begin() + 4));

  // Written back, a loaded line is the file's first 154 bytes again.
  writeLineFile(files, "CA/ca5.dat", *s);
  const std::string again = fuzz::fileBytes("CA/ca5.dat");
  // The write covers the first 154 bytes (a shorter file grows to them)
  // and keeps whatever lies beyond.
  QUORVAN_EXPECT(again.size() == std::max(contents.size(), LineFileSize));
  QUORVAN_EXPECT(fuzz::sameBytes(expected.begin(), expected.end(), again.begin()));
  if (contents.size() > LineFileSize)
    QUORVAN_EXPECT(again.substr(LineFileSize) == contents.substr(LineFileSize));

  dualFromLoadedLine(*s);
  for (int q = 0; q < s->cells(); ++q) QUORVAN_EXPECT(s->dualLine[q] <= A);
  return 0;
}
