#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/lattice.h"

namespace quorvan {

// The number a typed text stands for: optional leading blanks, an optional
// sign, then the digits up to the first other character. Text without a
// leading number gives 0. Values beyond the 32-bit range saturate, so a long
// run of digits can never overflow.
std::int32_t parseLeadingInt(std::string_view text);

// A mask list like "L1,L2,R1" ("" or "none": no box) into the mask; false
// for anything else. The one rule: items are separated by single commas,
// none is empty, and each is L or R with a distance 1..11 written as plain
// digits without a leading zero, so "L1,", ",L1", "L1,,R2" and "L01" are
// all refused alike. quorvan-lab, its sweeps and Python read masks here.
bool parseMask(const std::string& list, Mask& mask);

}  // namespace quorvan
