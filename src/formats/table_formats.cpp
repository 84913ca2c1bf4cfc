/*
 * Converts a table image between the binary table file and CSV or JSON text, and reads or writes
 * any of the three chosen by the file's name. The binary path copies the header integers and row
 * bytes straight through getInt32 and putInt32. The text writers emit every stored row, including
 * those past the row count. The parsers fill a local image and copy it to the caller's only once
 * everything has passed, so a failed parse leaves the caller's image as it was. Marks travel only
 * in the text formats, and only when there is exactly one for each table row.
 */
#include "formats/table_formats.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "files/file_access.h"
#include "formats/json_fields.h"

namespace quorvan {
namespace {

constexpr int kStoredRows = TableFileWholeRows + 1;  // 888 whole rows and the cut one
constexpr int kLastRowValues = static_cast<int>(TableFileRowBytes % TableColumns);  // 8
constexpr const char* kFormatName = "quorvan-resolution-table";
constexpr int kFormatVersion = 1;
// No table in any format comes near this; a bigger file is no table.
constexpr std::size_t kMaxTableText = 4 << 20;

// Every stored row below TableFileWholeRows holds TableColumns values; only the final, cut row
// holds fewer.
int valuesInRow(int row) { return row < TableFileWholeRows ? TableColumns : kLastRowValues; }
// Row-major position in rowBytes: row 2, value 3 is byte 2 * TableColumns + 3.
std::size_t byteOf(int row, int value) { return static_cast<std::size_t>(row) * TableColumns + value; }

template <typename T>
bool number(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}

// Always gives at least one part: an empty line gives one empty part, "a,,b" gives three with an
// empty middle, and a trailing comma adds an empty last part.
std::vector<std::string_view> splitCommas(std::string_view line) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    parts.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

void appendInts(std::string& out, const std::int32_t* v, int n, char separator) {
  for (int i = 0; i < n; ++i) {
    if (i > 0) out.push_back(separator);
    out.append(std::to_string(v[i]));
  }
}

bool readWhole(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // The comma expression sets the error and yields false; the same idiom is used throughout.
  if (!in) return error = "cannot read " + path, false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  // The size is checked after the whole file has been read.
  if (text.size() > kMaxTableText) return error = path + ": too long for a table", false;
  return true;
}

}  // namespace

std::optional<TableFormat> tableFormatOf(std::string_view path) {
  // The name must be longer than the ending and the match is case-sensitive, so a bare ".dat" or
  // "T.DAT" has no format.
  const auto ends = [&](std::string_view tail) {
    return path.size() > tail.size() && path.substr(path.size() - tail.size()) == tail;
  };
  if (ends(".dat")) return TableFormat::Dat;
  if (ends(".csv")) return TableFormat::Csv;
  if (ends(".json")) return TableFormat::Json;
  return std::nullopt;
}

// A negative row count gives 0, and a count past the stored rows or TableRows gives the smaller of
// the two.
int TableImage::tableRows() const { return std::clamp(rowCount, 0, std::min(TableRows, kStoredRows)); }

TableImage imageOfFileBytes(const std::array<unsigned char, TableFileBytes>& bytes) {
  TableImage t;
  // Header layout: pointCount at byte 0, offset k at 4 + 4k, columnCount at 36, rowCount at 40;
  // the row bytes follow from TableFileHeaderBytes.
  t.pointCount = getInt32(bytes.data());
  for (int k = 0; k < TableOffsets; ++k) t.offsets[k] = getInt32(bytes.data() + 4 + 4 * k);
  t.columnCount = getInt32(bytes.data() + 36);
  t.rowCount = getInt32(bytes.data() + 40);
  std::copy_n(bytes.begin() + TableFileHeaderBytes, TableFileRowBytes, t.rowBytes.begin());
  return t;
}

std::array<unsigned char, TableFileBytes> fileBytesOfImage(const TableImage& t) {
  // Zero-initialised, so any header byte the puts below do not cover stays zero; marks have no
  // place here and are dropped.
  std::array<unsigned char, TableFileBytes> bytes{};
  putInt32(bytes.data(), t.pointCount);
  for (int k = 0; k < TableOffsets; ++k) putInt32(bytes.data() + 4 + 4 * k, t.offsets[k]);
  putInt32(bytes.data() + 36, t.columnCount);
  putInt32(bytes.data() + 40, t.rowCount);
  std::copy(t.rowBytes.begin(), t.rowBytes.end(), bytes.begin() + TableFileHeaderBytes);
  return bytes;
}

TableImage imageOfTable(const AnalysisGeometry& geometry, const ResolutionTable& table) {
  std::array<unsigned char, TableFileBytes> bytes{};
  // Going through the encoded file makes the image hold exactly what the table file would hold.
  // rowMarks must hold at least tableRows() entries for the assign below.
  encodeTableFile(geometry, table, bytes);
  TableImage t = imageOfFileBytes(bytes);
  t.marks.assign(table.rowMarks.begin(), table.rowMarks.begin() + t.tableRows());
  return t;
}

std::string tableCsv(const TableImage& t) {
  std::string out = "# Quorvan Resolution Table\n# pointCount,";
  out.append(std::to_string(t.pointCount)).append("\n# offsets,");
  appendInts(out, t.offsets.data(), TableOffsets, ',');
  out.append("\n# columnCount,").append(std::to_string(t.columnCount));
  out.append("\n# rowCount,").append(std::to_string(t.rowCount));
  out.append("\nrow,in_table,mark,v1,v2,v3,v4,v5,v6,v7,v8,v9\n");
  const int inTable = t.tableRows();
  // Marks are written only when there is one for each table row; otherwise every mark field is
  // left empty, the two cases parseTableCsv accepts.
  const bool marked = static_cast<int>(t.marks.size()) == inTable;
  for (int r = 0; r < kStoredRows; ++r) {
    out.append(std::to_string(r)).append(r < inTable ? ",1," : ",0,");
    if (marked && r < inTable) out.append(std::to_string(t.marks[static_cast<std::size_t>(r)]));
    for (int v = 0; v < TableColumns; ++v) {
      out.push_back(',');
      // Columns past valuesInRow stay empty, so the cut row ends with an empty field, which csvRow
      // requires.
      if (v < valuesInRow(r)) out.append(std::to_string(t.rowBytes[byteOf(r, v)]));
    }
    out.push_back('\n');
  }
  return out;
}

std::string tableJson(const TableImage& t) {
  std::string out = "{\"format\": \"";
  out.append(kFormatName).append("\", \"formatVersion\": ").append(std::to_string(kFormatVersion));
  out.append(",\n \"pointCount\": ").append(std::to_string(t.pointCount)).append(", \"offsets\": [");
  appendInts(out, t.offsets.data(), TableOffsets, ',');
  out.append("], \"columnCount\": ").append(std::to_string(t.columnCount));
  out.append(", \"rowCount\": ").append(std::to_string(t.rowCount)).append(",\n \"rows\": [\n");
  for (int r = 0; r < kStoredRows; ++r) {
    out.append("  [");
    for (int v = 0; v < valuesInRow(r); ++v)
      out.append(v ? "," : "").append(std::to_string(t.rowBytes[byteOf(r, v)]));
    out.append(r + 1 < kStoredRows ? "],\n" : "]\n");
  }
  out.append(" ]");
  // When the row count clamps to 0 and there are no marks, the sizes match and an empty "marks"
  // array is written.
  if (static_cast<int>(t.marks.size()) == t.tableRows()) {
    out.append(",\n \"marks\": [");
    appendInts(out, t.marks.data(), static_cast<int>(t.marks.size()), ',');
    out.append("]");
  }
  out.append("}\n");
  return out;
}

namespace {

// One "# field,values" comment line of the CSV into the image.
bool csvHeaderField(std::string_view line, TableImage& t, int& seen, std::string& error) {
  // Drops the "# " prefix; f[0] always exists because splitCommas never returns an empty list.
  const std::vector<std::string_view> f = splitCommas(line.substr(2));
  const std::string name(f[0]);
  // Each field sets its own bit in `seen` (1, 2, 4, 8). A repeated line overwrites the earlier
  // value and sets the same bit again.
  const auto scalar = [&](std::int32_t& into, int bit) {
    if (f.size() != 2 || !number(f[1], into)) return error = "bad field " + name, false;
    seen |= bit;
    return true;
  };
  if (name == "pointCount") return scalar(t.pointCount, 1);
  if (name == "columnCount") return scalar(t.columnCount, 2);
  if (name == "rowCount") return scalar(t.rowCount, 4);
  if (name == "offsets") {
    if (f.size() != 1 + TableOffsets) return error = "offsets needs 8 values", false;
    for (int k = 0; k < TableOffsets; ++k)
      if (!number(f[1 + k], t.offsets[k])) return error = "bad offset", false;
    seen |= 8;
    return true;
  }
  return error = "unknown field " + name, false;
}

// One stored row of the CSV: its number, whether it is in the table, its
// mark and its values.
bool csvRow(std::string_view line, int r, TableImage& t, std::vector<std::int32_t>& marks, std::string& error) {
  const std::vector<std::string_view> f = splitCommas(line);
  int row = -1, inTable = -1;
  // The row number must equal the expected index, so the rows must arrive in order with none
  // missing; in_table must be 0 or 1.
  if (f.size() != 3 + TableColumns || !number(f[0], row) || row != r || !number(f[1], inTable) ||
      (inTable != 0 && inTable != 1))
    return error = "row " + std::to_string(r) + " is not a row of a table", false;
  // An empty mark means none. Marks from any row, including rows past the table, are collected in
  // order and their count is checked by the caller.
  if (!f[2].empty()) {
    std::int32_t mark = 0;
    if (!number(f[2], mark)) return error = "bad mark in row " + std::to_string(r), false;
    marks.push_back(mark);
  }
  for (int v = 0; v < TableColumns; ++v) {
    // Unsigned, so a negative value fails in number() and anything over 255 is refused below.
    unsigned value = 0;
    if (v >= valuesInRow(r)) {
      if (!f[3 + v].empty()) return error = "row " + std::to_string(r) + " has a ninth value", false;
    } else if (!number(f[3 + v], value) || value > 255) {
      return error = "bad value in row " + std::to_string(r), false;
    } else {
      t.rowBytes[byteOf(r, v)] = static_cast<std::uint8_t>(value);
    }
  }
  return true;
}

}  // namespace

bool parseTableCsv(std::string_view text, TableImage& image, std::string& error) {
  TableImage t;
  std::vector<std::int32_t> marks;
  int seen = 0, row = 0;
  bool columns = false;
  // Blank lines and the title line are skipped anywhere. Header comments must come before the
  // column line and rows after it.
  for (std::size_t start = 0; start < text.size();) {
    // find gives npos when there is no final newline; the min caps it at the text's end, and start
    // then passes the end, ending the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Accepts CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line == "# Quorvan Resolution Table") continue;
    if (line.rfind("# ", 0) == 0) {
      if (columns) return error = "a comment among the rows", false;
      if (!csvHeaderField(line, t, seen, error)) return false;
    } else if (!columns) {
      if (line != "row,in_table,mark,v1,v2,v3,v4,v5,v6,v7,v8,v9") return error = "not a table's column line", false;
      columns = true;
    } else {
      if (row >= kStoredRows) return error = "more rows than a table file stores", false;
      if (!csvRow(line, row++, t, marks, error)) return false;
    }
  }
  // 15 is all four field bits, 1 | 2 | 4 | 8.
  if (seen != 15) return error = "the header misses a field", false;
  if (row != kStoredRows) return error = "the table has " + std::to_string(row) + " of its 889 stored rows", false;
  // With rowCount 5, either no row carries a mark or exactly five marks are present; a mark on a
  // row past the table makes the count differ.
  if (!marks.empty() && static_cast<int>(marks.size()) != t.tableRows())
    return error = "marks for some rows of the table only", false;
  t.marks = std::move(marks);
  image = t;
  return true;
}

// The json_fields helpers report a missing or badly typed field by throwing JsonFieldError, which
// is caught below alongside nlohmann's own exceptions.
bool parseTableJson(std::string_view text, TableImage& image, std::string& error) {
  using Json = nlohmann::json;
  try {
    const Json j = Json::parse(text);
    if (!j.is_object()) return error = "not a JSON object", false;
    // Any key outside the eight known ones rejects the whole document.
    for (const auto& [key, value] : j.items())
      if (key != "format" && key != "formatVersion" && key != "pointCount" && key != "offsets" &&
          key != "columnCount" && key != "rowCount" && key != "rows" && key != "marks")
        return error = "unknown field " + key, false;
    if (field(j, "format") != kFormatName || field(j, "formatVersion") != kFormatVersion)
      return error = "not a Quorvan Resolution Table of format version 1", false;
    TableImage t;
    t.pointCount = int32Of(field(j, "pointCount"), "pointCount");
    const Json& offsets = arrayOf(field(j, "offsets"), TableOffsets, "offsets");
    for (int k = 0; k < TableOffsets; ++k) t.offsets[k] = int32Of(offsets[static_cast<std::size_t>(k)], "offsets");
    t.columnCount = int32Of(field(j, "columnCount"), "columnCount");
    t.rowCount = int32Of(field(j, "rowCount"), "rowCount");
    const Json& rows = arrayOf(field(j, "rows"), kStoredRows, "rows");
    for (int r = 0; r < kStoredRows; ++r) {
      const std::string what = "row " + std::to_string(r);
      // Each row must have exactly valuesInRow entries, so the cut row must be shorter than the
      // others, and each value must be a whole number from 0 to 255.
      const Json& row = arrayOf(rows[static_cast<std::size_t>(r)], static_cast<std::size_t>(valuesInRow(r)), what);
      for (int v = 0; v < valuesInRow(r); ++v)
        t.rowBytes[byteOf(r, v)] = static_cast<std::uint8_t>(wholeIn(row[static_cast<std::size_t>(v)], 0, 255, what));
    }
    if (j.contains("marks")) {
      // Marks are optional, but when present they must number tableRows(), which depends on
      // rowCount having been read above.
      const Json& marks = arrayOf(j["marks"], static_cast<std::size_t>(t.tableRows()), "marks");
      for (const Json& m : marks) t.marks.push_back(int32Of(m, "marks"));
    }
    image = t;
    return true;
  } catch (const nlohmann::json::exception& e) {
    return error = std::string("not JSON: ") + e.what(), false;
  } catch (const JsonFieldError& e) {
    return error = e.what(), false;
  }
}

bool readTableImage(const std::string& path, TableImage& image, std::string& error) {
  const std::optional<TableFormat> format = tableFormatOf(path);
  if (!format) return error = path + ": not .dat, .csv or .json", false;
  std::string text;
  if (!readWhole(path, text, error)) return false;
  if (*format == TableFormat::Dat) {
    // A .dat must be exactly TableFileBytes long; its marks stay empty.
    if (text.size() != TableFileBytes)
      return error = path + ": " + std::to_string(text.size()) + " bytes, a table file has 8044", false;
    std::array<unsigned char, TableFileBytes> bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    image = imageOfFileBytes(bytes);
    return true;
  }
  const bool ok = *format == TableFormat::Csv ? parseTableCsv(text, image, error) : parseTableJson(text, image, error);
  // readWhole's errors already name the path; only the parsers' errors get it prefixed here.
  if (!ok) error = path + ": " + error;
  return ok;
}

// The format is checked before AtomicFile is opened. Open, write and commit run in that order, and
// each is reached only when the previous step succeeded.
bool writeTableImage(const std::string& path, const TableImage& image, std::string& error) {
  const std::optional<TableFormat> format = tableFormatOf(path);
  if (!format) return error = path + ": not .dat, .csv or .json", false;
  AtomicFile f;
  bool ok = f.open(path, error);
  if (ok && *format == TableFormat::Dat) {
    const auto bytes = fileBytesOfImage(image);
    ok = f.write(bytes.data(), bytes.size());
  } else if (ok) {
    ok = f.write(*format == TableFormat::Csv ? tableCsv(image) : tableJson(image));
  }
  if (ok) ok = f.commit(error);
  if (!ok) error = "cannot write " + path + ": " + error;
  return ok;
}

}  // namespace quorvan
