// The freeze mask reader and writer: any bytes as "MA/mafin.dat", read into
// a square of any sides (out-of-range ones included), then written back.
// Input: two bytes each for the rows and the columns (signed), then the file.
#include <algorithm>
#include <cstdint>

#include "fuzz_support.h"
#include "initial/tool_files.h"

using namespace quorvan;
using quorvan::fuzz::Input;

namespace {
std::int32_t side(Input& in) {
  const auto v = static_cast<std::int16_t>(in.byte() | (in.byte() << 8));
  return v;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::int32_t rows = side(in), cols = side(in);
  const std::string_view contents = in.rest();
  fuzz::putFile("MA/mafin.dat", contents.data(), contents.size());

  static ToolData before, t;
  for (std::size_t i = 0; i < before.freezeMask.size(); ++i)
    before.freezeMask[i] = static_cast<std::uint8_t>(i * 13 + 5);
  t = before;

  const std::size_t cells = squareCellCount(rows, cols);
  QUORVAN_EXPECT(cells <= t.freezeMask.size());
  QUORVAN_EXPECT(
      cells ==
      (rows > 0 && cols > 0 ? std::size_t(std::min(rows, MaxLength)) * std::min(cols, MaxLength) : 0));

  const FileAccess files(fuzz::scratchDir());
  readFreezeMask(files, "MA/mafin.dat", t, rows, cols);
  const std::size_t read = std::min(cells, contents.size());
  for (std::size_t i = 0; i < t.freezeMask.size(); ++i)
    QUORVAN_EXPECT(t.freezeMask[i] ==
                   (i < read ? static_cast<std::uint8_t>(contents[i]) : before.freezeMask[i]));
  QUORVAN_EXPECT(t.exampleTable == before.exampleTable);
  QUORVAN_EXPECT(fuzz::fileBytes("MA/mafin.dat") == contents);

  // Written back: the square's cells over the file's start, the rest kept,
  // and the mask cleared.
  const ToolData held = t;
  writeFreezeMask(files, "MA/mafin.dat", t, rows, cols);
  QUORVAN_EXPECT(
      std::all_of(t.freezeMask.begin(), t.freezeMask.end(), [](std::uint8_t b) { return b == 0; }));
  const std::string again = fuzz::fileBytes("MA/mafin.dat");
  QUORVAN_EXPECT(again.size() == std::max(contents.size(), cells));
  QUORVAN_EXPECT(fuzz::sameBytes(
      held.freezeMask.begin(), held.freezeMask.begin() + static_cast<std::ptrdiff_t>(cells), again.begin()));
  if (contents.size() > cells) QUORVAN_EXPECT(again.substr(cells) == contents.substr(cells));
  return 0;
}
