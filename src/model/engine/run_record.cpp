/*
 * Keeps every step's direct and dual lines as packed two-bit rows in 4 MiB chunks, up to maxRows_
 * rows. Per 64-row block, it also keeps counts of each cell's states. take() is the entry point:
 * it appends the next step, rewinds and rewrites on a step back, or calls restart() for anything
 * else. tally() serves ranges from the block counts where whole blocks fit and reads rows
 * elsewhere. generation_ changes whenever recorded rows are replaced.
 */
#include "engine/run_record.h"

#include <algorithm>
#include <cstring>

namespace quorvan {
namespace {

// Collapses any value above A to kOther, so each cell fits two bits.
std::uint8_t recorded(CellState v) { return v <= A ? v : RunRecord::kOther; }

}  // namespace

// At least one row, so a restart can always record its first step.
RunRecord::RunRecord(std::int64_t maxRows) : maxRows_(std::max<std::int64_t>(maxRows, 1)) {}

void RunRecord::restart(const LatticeState& s) {
  cells_ = s.cells();
  rowBytes_ = 2 * lineBytes();
  // For example, 100 cells give 25 bytes a line, 50 a row, and 83886 rows a chunk; a zero-cell row
  // takes 0 bytes, so every row maps to offset 0.
  rowsPerChunk_ = rowBytes_ > 0 ? kChunkBytes / rowBytes_ : kChunkBytes;
  rows_ = 0;
  firstStep_ = s.stepCount;
  full_ = false;
  stoppedAt_ = 0;
  ++generation_;
  blockCounts_.clear();
  scratch_.assign(static_cast<std::size_t>(rowBytes_), 0);
  append(s);
}

void RunRecord::clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  blockCounts_.clear();
  blockCounts_.shrink_to_fit();
  scratch_.clear();
  cells_ = 0;
  rowBytes_ = 0;
  rows_ = 0;
  firstStep_ = 0;
  full_ = false;
  stoppedAt_ = 0;
  ++generation_;
}

bool RunRecord::take(const LatticeState& s) {
  if (rows_ == 0 || s.cells() != cells_) {
    restart(s);
    return false;
  }
  const std::int64_t step = s.stepCount;
  // Computed in 64 bits so that firstStep_ + rows_ cannot overflow.
  const std::int64_t next = std::int64_t{firstStep_} + rows_;
  if (step == next) return append(s);
  // Once full, the steps of the run beyond the bound are let go.
  if (full_ && step > next) return false;
  if (step < firstStep_ || step > next) {
    restart(s);
    return false;
  }
  const std::int64_t r = step - firstStep_;
  // An unchanged latest row needs nothing. An unchanged earlier row keeps rows 0..r. A changed row
  // truncates to r rows and appends the new lines as row r.
  const bool same = sameAsRow(s, r);
  if (same && r == rows_ - 1) return false;
  keepRows(same ? r + 1 : r);
  if (!same) append(s);
  ++generation_;
  return false;
}

std::uint8_t* RunRecord::row(std::int64_t r) {
  return chunks_[static_cast<std::size_t>(r / rowsPerChunk_)].get() + (r % rowsPerChunk_) * rowBytes_;
}

const std::uint8_t* RunRecord::row(std::int64_t r) const {
  return chunks_[static_cast<std::size_t>(r / rowsPerChunk_)].get() + (r % rowsPerChunk_) * rowBytes_;
}

// Four cells a byte, cell q in bits 2(q mod 4) and up; the dual line's
// bytes follow the direct line's.
void RunRecord::pack(const LatticeState& s, std::uint8_t* to) const {
  const int bytes = lineBytes();
  std::memset(to, 0, static_cast<std::size_t>(rowBytes_));
  for (int q = 0; q < cells_; ++q) {
    const int shift = (q & 3) * 2;
    to[q >> 2] |= static_cast<std::uint8_t>(recorded(s.directLine[q]) << shift);
    to[bytes + (q >> 2)] |= static_cast<std::uint8_t>(recorded(s.dualLine[q]) << shift);
  }
}

bool RunRecord::sameAsRow(const LatticeState& s, std::int64_t r) {
  pack(s, scratch_.data());
  return std::memcmp(scratch_.data(), row(r), static_cast<std::size_t>(rowBytes_)) == 0;
}

bool RunRecord::append(const LatticeState& s) {
  // The first overflowing step reports true once and records its step. Later ones report false,
  // and no row is added either way.
  if (rows_ >= maxRows_) {
    if (full_) return false;
    full_ = true;
    stoppedAt_ = s.stepCount;
    return true;
  }
  const std::size_t chunk = static_cast<std::size_t>(rows_ / rowsPerChunk_);
  while (chunks_.size() <= chunk) chunks_.push_back(std::make_unique<std::uint8_t[]>(kChunkBytes));
  pack(s, row(rows_));
  // Each 64th row opens a new zeroed block. The byte counts cannot overflow, since a block adds at
  // most 64 to any count.
  if (rows_ % kBlockRows == 0) blockCounts_.resize(blockCounts_.size() + blockSize(), 0);
  std::uint8_t* n = counts(rows_ / kBlockRows);
  for (int q = 0; q < cells_; ++q) {
    ++n[4 * q + recorded(s.directLine[q])];
    ++n[4 * (cells_ + q) + recorded(s.dualLine[q])];
  }
  ++rows_;
  return false;
}

void RunRecord::keepRows(std::int64_t n) {
  rows_ = n;
  full_ = false;
  // The last block, if partial, still counts dropped rows, so it is recounted from the rows kept.
  const std::int64_t blocks = (n + kBlockRows - 1) / kBlockRows;
  blockCounts_.resize(static_cast<std::size_t>(blocks) * blockSize());
  if (n % kBlockRows != 0) summarise(blocks - 1);
}

void RunRecord::summarise(std::int64_t block) {
  std::uint8_t* n = counts(block);
  std::fill(n, n + blockSize(), 0);
  const std::int64_t end = std::min(rows_, (block + 1) * kBlockRows);
  for (std::int64_t r = block * kBlockRows; r < end; ++r)
    for (int line = 0; line < 2; ++line)
      for (int q = 0; q < cells_; ++q) ++n[4 * (line * cells_ + q) + cell(r, line, q)];
}

std::uint8_t RunRecord::cell(std::int64_t r, int line, int q) const {
  if (r < 0 || r >= rows_ || line < 0 || line > 1 || q < 0 || q >= cells_) return kOther;
  const std::uint8_t byte = row(r)[line * lineBytes() + (q >> 2)];
  return static_cast<std::uint8_t>((byte >> ((q & 3) * 2)) & 3);
}

void RunRecord::tally(std::int64_t from, std::int64_t to, std::uint32_t* out) const {
  from = std::max<std::int64_t>(from, 0);
  to = std::min(to, rows_);
  const int bytes = lineBytes();
  for (std::int64_t r = from; r < to;) {
    const std::int64_t blockEnd = std::min(rows_, r + kBlockRows);
    // A block that starts here and ends inside the range is added from its counts; otherwise rows
    // are read one at a time.
    if (r % kBlockRows == 0 && blockEnd <= to) {
      const std::uint8_t* n = counts(r / kBlockRows);
      for (std::size_t i = 0; i < blockSize(); ++i) out[i] += n[i];
      r = blockEnd;
      continue;
    }
    const std::uint8_t* p = row(r);
    for (int line = 0; line < 2; ++line)
      for (int q = 0; q < cells_; ++q)
        ++out[4 * (line * cells_ + q) + ((p[line * bytes + (q >> 2)] >> ((q & 3) * 2)) & 3)];
    ++r;
  }
}

}  // namespace quorvan
