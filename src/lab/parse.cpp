/*
 * Turns typed text into numbers: parseLeadingInt reads a signed integer prefix that saturates at
 * the 32-bit limits, and parseMask sets a Mask's left and right distance flags from a comma list,
 * refusing the whole list on any bad item.
 */
#include "lab/parse.h"

#include <charconv>
#include <limits>
#include <sstream>

namespace quorvan {

std::int32_t parseLeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The cap is 2^31, not 2^31-1, so "-2147483648" gives the 32-bit minimum while "2147483648"
  // saturates to the maximum.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > kLimit) value = kLimit;  // saturate; stays far from int64 overflow
  }
  if (negative) return static_cast<std::int32_t>(-value);  // -2^31 fits
  return value > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(value);
}

bool parseMask(const std::string& list, Mask& mask) {
  // Cleared first, so after a false return the mask may still hold the items read before the bad
  // one.
  mask = Mask{};
  if (list.empty() || list == "none") return true;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item.size() < 2 || (item[0] != 'L' && item[0] != 'R') || item[1] == '0') return false;
    int d = 0;
    const char* end = item.data() + item.size();
    // Parsing starts after the letter; at != end refuses trailing text such as "L1x".
    const auto [at, ec] = std::from_chars(item.data() + 1, end, d);
    if (ec != std::errc() || at != end || d < 1 || d > MaxDistance) return false;
    (item[0] == 'L' ? mask.left : mask.right)[static_cast<std::size_t>(d - 1)] = true;
  }
  // getline drops a trailing empty item: "L1," is as wrong as ",L1".
  return list.back() != ',';
}

}  // namespace quorvan
