/*
 * Streams a construction's pattern tables into CSV or JSON through an AtomicFile. It first writes
 * a head holding the about pairs and the column names, then one row for each index where the
 * observed or completed table knows a value. Rows are built in a fixed buffer, and the scan skips
 * all-unknown stretches eight entries at a time. Each index is split into its N base-6 digits,
 * most significant first, to fill the point columns.
 */
#include "formats/construction_formats.h"

#include <charconv>
#include <cstring>

#include "files/file_access.h"
#include "formats/table_formats.h"
#include "analysis/analysis_state.h"

namespace quorvan {
namespace {

constexpr std::uint8_t kUnknown = 255;

// A row of text built with no allocation of its own.
struct TextRow {
  // put does no bounds check, so a row must fit in these 160 chars; the widest row, at N = 9 in
  // JSON, is well under that.
  char text[160];
  int size = 0;
  void put(std::int64_t v) {
    size = static_cast<int>(std::to_chars(text + size, text + sizeof text, v).ptr - text);
  }
  void put(char c) { text[size++] = c; }
  void put(const char* s) {
    while (*s) text[size++] = *s++;
  }
};

void writeHead(AtomicFile& f, const ConstructionView& v, bool json) {
  std::string head;
  std::string offsets;
  for (std::size_t k = 0; k < v.offsets.size(); ++k) offsets.append(k ? "," : "").append(std::to_string(v.offsets[k]));
  if (json) {
    head = "{\"format\": \"quorvan-construction\", \"formatVersion\": 1";
    for (const auto& [key, value] : v.about) head.append(", \"").append(key).append("\": ").append(value);
    head.append(",\n \"n\": ").append(std::to_string(v.n)).append(", \"offsets\": [").append(offsets);
    head.append("],\n \"columns\": [\"index\"");
    for (int k = 1; k <= v.n; ++k) head.append(", \"p").append(std::to_string(k)).append("\"");
    head.append(", \"observed\", \"completed\"],\n \"combinations\": [");
  } else {
    head = "# Quorvan construction\n";
    for (const auto& [key, value] : v.about) head.append("# ").append(key).append(",").append(value).append("\n");
    head.append("# n,").append(std::to_string(v.n)).append("\n# offsets,").append(offsets).append("\nindex");
    for (int k = 1; k <= v.n; ++k) head.append(",p").append(std::to_string(k));
    head.append(",observed,completed\n");
  }
  f.write(head);
}

// Whether the eight entries from `p` on are all unknown: at N = 9 the
// tables hold ten million entries and a few ten thousand known ones, so
// the scan goes over the empty stretches a word at a time.
bool eightUnknown(const std::uint8_t* table, std::size_t p) {
  // memcpy reads the eight bytes without any alignment or aliasing concern; eight bytes of 255
  // give an all-ones word whatever the byte order.
  std::uint64_t word;
  std::memcpy(&word, table + p, sizeof word);
  return word == ~std::uint64_t{0};
}

}  // namespace

bool writeConstruction(const std::string& path, const ConstructionView& v, std::int64_t& rows,
                       std::string& error) {
  const std::optional<TableFormat> format = tableFormatOf(path);
  // A .dat or unknown ending, an N outside MinPoints..MaxPoints, or a missing observed table is
  // refused before the file is opened.
  if (!format || *format == TableFormat::Dat || v.n < MinPoints || v.n > MaxPoints || !v.observed) {
    error = path + ": a construction goes to .csv or .json";
    return false;
  }
  const bool json = *format == TableFormat::Json;
  AtomicFile f;
  if (!f.open(path, error)) return error = "cannot write " + path + ": " + error, false;
  writeHead(f, v, json);
  rows = 0;
  const std::size_t size = static_cast<std::size_t>(kPow6[v.n]);
  for (std::size_t p = 0; p < size; ++p) {
    // A skip starts only at multiples of eight with eight entries left, so no word read passes the
    // end; a stretch is skipped only when both tables are unknown there.
    while (p % 8 == 0 && p + 8 <= size && eightUnknown(v.observed, p) &&
           (!v.completed || eightUnknown(v.completed, p)))
      p += 8;
    // A skip can land exactly on size.
    if (p >= size) break;
    const std::uint8_t seen = v.observed[p];
    // Without a completed table, as below N = 5, the completed column repeats the observed value.
    const std::uint8_t done = v.completed ? v.completed[p] : seen;
    if (seen == kUnknown && done == kUnknown) continue;
    TextRow line;
    // JSON rows after the first are preceded by a comma, so the array ends with no trailing comma.
    if (json) line.put(rows ? ",\n  [" : "\n  [");
    line.put(static_cast<std::int64_t>(p));
    // Example: at N = 3, size is 216 and the weights are 36, 6 and 1, so index 47 gives the digits
    // 1, 1 and 5.
    std::size_t weight = size / 6;
    for (int k = 0; k < v.n; ++k, weight /= 6) {
      line.put(',');
      line.put(static_cast<std::int64_t>(p / weight % 6));
    }
    for (std::uint8_t value : {seen, done}) {
      line.put(',');
      // An unknown value is an empty field in CSV but null in JSON.
      if (value != kUnknown)
        line.put(static_cast<std::int64_t>(value));
      else if (json)
        line.put("null");
    }
    line.put(json ? ']' : '\n');
    f.write(line.text, static_cast<std::size_t>(line.size));
    ++rows;
  }
  if (json) f.write(std::string_view("\n ]}\n"));
  if (!f.commit(error)) return error = "cannot write " + path + ": " + error, false;
  return true;
}

}  // namespace quorvan
