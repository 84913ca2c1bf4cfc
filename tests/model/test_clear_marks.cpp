// The full reset's marks, written in blocks: for lines on both sides of the
// block widths, exactly the rows below the highest dirty row of the line's
// cells go back to no mark, in the line's columns only; every other byte of
// the matrices keeps what it held.
#include <gtest/gtest.h>

#include <memory>

#include "initial/random_line.h"
#include "processor.h"

namespace quorvan {
namespace {

TEST(ClearMarks, ResetsTheDirtyRowsOfTheLineAndNothingElse) {
  auto start = std::make_unique<LatticeState>();
  std::uint32_t x = 12345;
  auto next = [&] { return x = x * 1103515245u + 12345u; };
  constexpr int kRows = 80;  // rows that hold something to clear
  for (int r = 0; r < kRows; ++r)
    for (int q = 0; q < MaxCells; ++q) {
      start->directCMarks[r][q] = static_cast<std::uint8_t>(1 + next() % 200);
      start->dualCMarks[r][q] = static_cast<std::uint8_t>(1 + next() % 200);
      start->directAMarks[r][q] = static_cast<std::uint8_t>(1 + next() % 200);
      start->dualAMarks[r][q] = static_cast<std::uint8_t>(1 + next() % 200);
      start->directCMarkStep[r][q] = static_cast<std::int32_t>(next() % 1000);
      start->dualCMarkStep[r][q] = static_cast<std::int32_t>(next() % 1000);
    }
  for (int q = 0; q < MaxCells; ++q) {
    start->directWeight[q] = start->dualWeight[q] = 7;
    start->dirtyRowsByCell[q] = static_cast<std::int32_t>(next() % kRows);
  }
  start->dirtyRowsByCell[MaxCells - 1] = kRows;  // past every line: never read
  const int lengths[] = {0, 1, 5, 7, 8, 9, 31, 32, 33, 50, 63, 64, 65, 100, 131};
  auto s = std::make_unique<LatticeState>();
  for (const KernelBuilds builds : {KernelBuilds::Portable, KernelBuilds::Fastest})
    for (int length : lengths) {
      SCOPED_TRACE(::testing::Message()
                   << "length " << length << (builds == KernelBuilds::Portable ? ", portable" : ", fastest"));
      *s = *start;
      s->lineLength = length;
      std::int32_t rows = 0;
      for (int q = 0; q < length; ++q) rows = std::max(rows, start->dirtyRowsByCell[q]);
      useKernelBuilds(builds);
      clearMarks(*s);
      useKernelBuilds(KernelBuilds::Fastest);
      for (int r = 0; r < MaxRows; ++r)
        for (int q = 0; q < MaxCells; ++q) {
          const bool cleared = q < length && r < rows;
          ASSERT_EQ(s->directCMarks[r][q], cleared ? 0 : start->directCMarks[r][q]) << r << " " << q;
          ASSERT_EQ(s->dualCMarks[r][q], cleared ? 0 : start->dualCMarks[r][q]) << r << " " << q;
          ASSERT_EQ(s->directAMarks[r][q], cleared ? 0 : start->directAMarks[r][q]) << r << " " << q;
          ASSERT_EQ(s->dualAMarks[r][q], cleared ? 0 : start->dualAMarks[r][q]) << r << " " << q;
          ASSERT_EQ(s->directCMarkStep[r][q], cleared ? -1 : start->directCMarkStep[r][q]) << r << " " << q;
          ASSERT_EQ(s->dualCMarkStep[r][q], cleared ? -1 : start->dualCMarkStep[r][q]) << r << " " << q;
        }
      for (int q = 0; q < MaxCells; ++q) {
        EXPECT_EQ(s->dirtyRowsByCell[q], q < length ? 0 : start->dirtyRowsByCell[q]);
        EXPECT_EQ(s->directWeight[q], q < length ? 0 : 7);
        EXPECT_EQ(s->dualWeight[q], q < length ? 0 : 7);
      }
    }
}

}  // namespace
}  // namespace quorvan
