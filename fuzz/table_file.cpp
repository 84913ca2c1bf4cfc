// The Resolution Table reader: any bytes as "RT/rt1.dat" read into table 1.
// Input: one byte of options (bit 0: clear the marks; bits 1..: how many
// rows the table held before), then the file's contents.
#include <algorithm>
#include <array>
#include <cstdint>

#include "fuzz_support.h"
#include "tables/store.h"

using namespace quorvan;
using quorvan::fuzz::Input;

namespace {

// A table whose every field differs from what a file of zeros would give,
// so that a field the reader should not have touched shows if it was.
void fillBefore(ResolutionTable& t, std::int32_t& pointCount, std::uint8_t options) {
  pointCount = 0x5a5a5a5a;
  t.columnCount = 1 + options % 9;
  t.rowCount = (options >> 1) * 8;
  for (int i = 0; i < TableRows; ++i) {
    for (int j = 0; j < TableColumns; ++j) t.rows[i][j] = static_cast<PointValue>((i * 9 + j) * 7 + 3);
    t.rowMarks[i] = i + 17;
  }
  for (int k = 0; k < TableOffsets; ++k) t.offsets[k] = 1000 + k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t options = in.byte();
  const bool clearMarks = options & 1;
  const std::string_view contents = in.rest();
  fuzz::putFile("RT/rt1.dat", contents.data(), contents.size());

  static ResolutionTable before, table;
  std::int32_t pointBefore = 0, pointCount = 0;
  fillBefore(before, pointBefore, options);
  table = before;
  pointCount = pointBefore;

  const FileAccess files(fuzz::scratchDir());
  loadTable(files, "RT/rt1.dat", pointCount, table, clearMarks);

  const std::size_t got = std::min(contents.size(), TableFileBytes);
  const auto* bytes = reinterpret_cast<const unsigned char*>(contents.data());
  // A field's bytes: the file's as far as it reaches, the old ones past that.
  auto field = [&](std::size_t at, std::int32_t old) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::uint32_t byte = at + i < got ? bytes[at + i] : (static_cast<std::uint32_t>(old) >> (8 * i)) & 0xff;
      v |= byte << (8 * i);
    }
    return static_cast<std::int32_t>(v);
  };

  // Header fields: the file's where it reaches them, the old ones elsewhere.
  QUORVAN_EXPECT(pointCount == field(0, pointBefore));
  for (int k = 0; k < TableOffsets; ++k)
    QUORVAN_EXPECT(table.offsets[k] == field(4 + 4 * k, before.offsets[k]));
  // Counts always inside the arrays.
  QUORVAN_EXPECT(table.columnCount == std::clamp(field(36, before.columnCount), 0, TableColumns));
  QUORVAN_EXPECT(table.rowCount == std::clamp(field(40, before.rowCount), 0, TableRows));
  // Marks: cleared below the row count when asked, untouched elsewhere.
  for (int i = 0; i < TableRows; ++i)
    QUORVAN_EXPECT(table.rowMarks[i] == (clearMarks && i < table.rowCount ? -1 : before.rowMarks[i]));
  // Row bytes: the file's as far as it reaches, the old ones past that.
  const std::size_t rowBytes = got > TableFileHeaderBytes ? got - TableFileHeaderBytes : 0;
  for (std::size_t b = 0; b < std::size_t{TableRows} * TableColumns; ++b) {
    const PointValue v = table.rows[b / TableColumns][b % TableColumns];
    QUORVAN_EXPECT(v == (b < rowBytes ? bytes[TableFileHeaderBytes + b]
                                      : before.rows[b / TableColumns][b % TableColumns]));
  }
  // Reading never writes.
  QUORVAN_EXPECT(fuzz::fileBytes("RT/rt1.dat") == contents);

  // A whole file whose counts were in range comes back byte for byte.
  if (got == TableFileBytes && table.columnCount == field(36, -1) && table.rowCount == field(40, -1)) {
    AnalysisGeometry g;
    g.pointCount = pointCount;
    std::copy(table.offsets.begin(), table.offsets.end(), g.pointOffsets.begin());
    std::array<unsigned char, TableFileBytes> image{};
    encodeTableFile(g, table, image);
    QUORVAN_EXPECT(fuzz::sameBytes(image.begin(), image.end(), bytes));
  }
  return 0;
}
