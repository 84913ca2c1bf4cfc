// The record of a run's lines: every step kept as it was, rewritten when
// the run passes a step again, started over for a new line, and bounded.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/run_record.h"

namespace quorvan {
namespace {

// Lines set by hand, remembered per step to read the record against.
class RunRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { s->lineLength = 131; }

  // Random lines at `step`, mostly A with some C and B.
  void randomLines(std::int32_t step) {
    s->stepCount = step;
    for (int q = 0; q < MaxCells; ++q) {
      const auto pick = [&] { return static_cast<CellState>(random() % 7 < 5 ? A : random() % 2); };
      s->directLine[q] = pick();
      s->dualLine[q] = pick();
    }
  }
  struct Lines {
    Line direct, dual;
  };
  Lines lines() const { return {s->directLine, s->dualLine}; }
  void expectRow(const RunRecord& r, std::int64_t row, const Lines& lines) {
    for (int q = 0; q < r.cells(); ++q) {
      ASSERT_EQ(r.cell(row, 0, q), lines.direct[q]) << "row " << row << " cell " << q;
      ASSERT_EQ(r.cell(row, 1, q), lines.dual[q]) << "row " << row << " cell " << q;
    }
  }

  std::unique_ptr<LatticeState> s = std::make_unique<LatticeState>();
  std::mt19937 random{27};
};

TEST_F(RunRecordTest, KeepsEveryStepAndRewritesWhatTheRunPassesAgain) {
  RunRecord r;
  std::vector<Lines> kept;
  for (std::int32_t step = 0; step <= 300; ++step) {
    randomLines(step);
    EXPECT_FALSE(r.take(*s));
    kept.push_back(lines());
  }
  ASSERT_EQ(r.rows(), 301);
  EXPECT_EQ(r.firstStep(), 0);
  EXPECT_EQ(r.lastStep(), 300);
  for (std::int64_t row = 0; row <= 300; ++row) expectRow(r, row, kept[std::size_t(row)]);

  // The same lines again at the present step change nothing.
  const std::uint64_t generation = r.generation();
  r.take(*s);
  EXPECT_EQ(r.rows(), 301);
  EXPECT_EQ(r.generation(), generation);
  // A step back with other lines: the row is rewritten, the later ones go.
  randomLines(200);
  r.take(*s);
  EXPECT_EQ(r.rows(), 201);
  EXPECT_GT(r.generation(), generation);
  expectRow(r, 200, lines());
  expectRow(r, 199, kept[199]);
  // A step back to lines the record holds keeps that row and drops the rest.
  s->stepCount = 150;
  s->directLine = kept[150].direct;
  s->dualLine = kept[150].dual;
  const std::uint64_t before = r.generation();
  r.take(*s);
  EXPECT_EQ(r.rows(), 151);
  EXPECT_GT(r.generation(), before);
  expectRow(r, 150, kept[150]);
  // Any value but C, B and A is read back as "other".
  s->directLine[7] = 9;
  r.take(*s);
  EXPECT_EQ(r.cell(150, 0, 7), RunRecord::kOther);
  // Outside the record there is nothing to read.
  EXPECT_EQ(r.cell(151, 0, 0), RunRecord::kOther);
  EXPECT_EQ(r.cell(-1, 0, 0), RunRecord::kOther);
  EXPECT_EQ(r.cell(0, 2, 0), RunRecord::kOther);
  EXPECT_EQ(r.cell(0, 0, 131), RunRecord::kOther);
}

// A count that jumps or goes below the first step, or another length, is a
// new run: the record starts over with the present lines.
TEST_F(RunRecordTest, ANewRunStartsTheRecordOver) {
  RunRecord r;
  for (std::int32_t step = 40; step <= 60; ++step) {
    randomLines(step);
    r.take(*s);
  }
  ASSERT_EQ(r.firstStep(), 40);
  const struct {
    std::int32_t step;
    std::int32_t length;
  } news[] = {{62, 131}, {39, 131}, {62, 130}, {62, 0}};
  for (const auto& n : news) {
    randomLines(n.step);
    s->lineLength = n.length;
    r.take(*s);
    EXPECT_EQ(r.rows(), 1) << n.step << " " << n.length;
    EXPECT_EQ(r.firstStep(), n.step);
    EXPECT_EQ(r.cells(), n.length);
    expectRow(r, 0, lines());
  }
}

// Beyond the bound no step is kept: the record says so once, and where it
// stopped; a step back within it makes room again.
TEST_F(RunRecordTest, StopsKeepingAtItsBoundAndSaysWhere) {
  RunRecord r(100);
  int said = 0;
  for (std::int32_t step = 0; step < 250; ++step) {
    randomLines(step);
    said += r.take(*s) ? 1 : 0;
  }
  EXPECT_EQ(said, 1);
  EXPECT_EQ(r.rows(), 100);
  EXPECT_TRUE(r.full());
  EXPECT_EQ(r.stoppedAt(), 100);
  EXPECT_EQ(r.firstStep(), 0) << "not started over";
  randomLines(50);
  r.take(*s);
  EXPECT_EQ(r.rows(), 51);
  EXPECT_FALSE(r.full());
  r.clear();
  EXPECT_EQ(r.rows(), 0);
}

// The states counted over a span of rows, read through the blocks'
// counts, are what the rows of the span say one by one, also after the
// record was cut back inside a block.
TEST_F(RunRecordTest, CountsOverAnySpanAreWhatItsRowsSay) {
  RunRecord r;
  for (std::int32_t step = 0; step < 1000; ++step) {
    randomLines(step);
    s->directLine[3] = 7;  // counted as "other"
    r.take(*s);
  }
  std::vector<std::uint32_t> fast(8 * 131), slow(8 * 131);
  const auto check = [&](std::int64_t from, std::int64_t to) {
    std::fill(fast.begin(), fast.end(), 1);  // counts are added to what is there
    r.tally(from, to, fast.data());
    std::fill(slow.begin(), slow.end(), 1);
    for (std::int64_t row = std::max<std::int64_t>(from, 0); row < std::min(to, r.rows()); ++row)
      for (int line = 0; line < 2; ++line)
        for (int q = 0; q < 131; ++q) ++slow[std::size_t(4 * (line * 131 + q) + r.cell(row, line, q))];
    ASSERT_EQ(fast, slow) << from << ".." << to;
  };
  for (int i = 0; i < 300; ++i) {
    const std::int64_t a = random() % 1100, b = random() % 1100;
    check(std::min(a, b), std::max(a, b) + 1);
  }
  check(0, 64);
  check(64, 1000);
  check(-5, 5000);
  randomLines(700);
  r.take(*s);  // back into block 10
  ASSERT_EQ(r.rows(), 701);
  for (int i = 0; i < 100; ++i) check(random() % 700, 701);
}

}  // namespace
}  // namespace quorvan
