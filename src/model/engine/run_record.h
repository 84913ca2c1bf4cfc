#pragma once
// The lines of a run, step by step: both lines of every step from the
// record's first one on, two bits a cell, up to a bound, so that the whole
// run can be seen and saved however long it grew. The record follows the
// lattice's step count: a row for each step from `firstStep()` to the
// present one, holding the lines as the run last passed that step. A step
// back or a line changed in place rewrites the row of the present step and
// drops the rows after it; a new line (a count that jumps, another length)
// starts the record over.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/lattice.h"

namespace quorvan {

class RunRecord {
 public:
  // A million steps of the longest line take 66 MB.
  static constexpr std::int64_t kDefaultMaxRows = 1'000'000;
  // Rows are counted by blocks of this many, so that a view of a long run
  // at many steps a pixel reads the blocks, not every row.
  static constexpr std::int64_t kBlockRows = 64;
  // What a cell holds in the record: C, B and A as the lattice has them,
  // and 3 for any other value a line may hold.
  static constexpr std::uint8_t kOther = 3;

  explicit RunRecord(std::int64_t maxRows = kDefaultMaxRows);

  // Starts over with the lattice's present lines as the row of its present
  // step.
  void restart(const LatticeState& s);
  // Makes the row of the lattice's present step hold its present lines:
  // the next step appends a row, a step within the record rewrites its row
  // (when it differs) and drops the later ones, anything else starts over.
  // Returns true only when this step found the record full, the first time:
  // from then on no further step is kept (see stoppedAt).
  bool take(const LatticeState& s);
  // Forgets every row and gives the memory back.
  void clear();

  std::int64_t rows() const { return rows_; }
  std::int32_t firstStep() const { return firstStep_; }
  std::int32_t lastStep() const { return static_cast<std::int32_t>(firstStep_ + rows_ - 1); }
  int cells() const { return cells_; }
  std::int64_t maxRows() const { return maxRows_; }
  // Whether a step came that the record had no room for, and the first
  // such step: the run went on beyond what is kept.
  bool full() const { return full_; }
  std::int32_t stoppedAt() const { return stoppedAt_; }
  // Bumped whenever rows already recorded change or go: a view of the
  // record repaints what it showed.
  std::uint64_t generation() const { return generation_; }

  // Cell q (0..cells-1) of a line (0 the direct one, 1 the dual one) at a row.
  std::uint8_t cell(std::int64_t row, int line, int q) const;
  // How often every cell of both lines held each state in rows [from, to):
  // `out` holds 2 * cells groups of four counts (C, B, A, other), the
  // direct line's cells first; they are added to what it holds.
  void tally(std::int64_t from, std::int64_t to, std::uint32_t* out) const;

 private:
  static constexpr std::int64_t kChunkBytes = std::int64_t{1} << 22;

  int lineBytes() const { return (cells_ + 3) / 4; }
  std::uint8_t* row(std::int64_t r);
  const std::uint8_t* row(std::int64_t r) const;
  void pack(const LatticeState& s, std::uint8_t* to) const;
  bool sameAsRow(const LatticeState& s, std::int64_t r);
  bool append(const LatticeState& s);
  void keepRows(std::int64_t n);
  void summarise(std::int64_t block);
  std::size_t blockSize() const { return 8 * static_cast<std::size_t>(cells_); }
  std::uint8_t* counts(std::int64_t block) { return blockCounts_.data() + block * blockSize(); }
  const std::uint8_t* counts(std::int64_t block) const { return blockCounts_.data() + block * blockSize(); }

  std::int64_t maxRows_;
  int cells_ = 0;
  std::int64_t rowBytes_ = 0;
  std::int64_t rowsPerChunk_ = 0;
  std::int64_t rows_ = 0;
  std::int32_t firstStep_ = 0;
  bool full_ = false;
  std::int32_t stoppedAt_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
  // For each block of kBlockRows rows, how often each cell of each line
  // held each state in the rows recorded in it.
  std::vector<std::uint8_t> blockCounts_;
  std::vector<std::uint8_t> scratch_;
};

}  // namespace quorvan
