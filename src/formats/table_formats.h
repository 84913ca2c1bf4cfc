#pragma once
// A Resolution Table in three formats: the 8044-byte table file (.dat), CSV
// and JSON. The open formats keep every byte of the file, so a table file
// goes to CSV or JSON and back unchanged: its header fields as they stand
// (whatever they say), and all its stored rows, the table's own and those
// past its row count, the last one cut after its eighth value as in the
// file. A table taken from the laboratory may also carry the marks of its
// rows (the pair numbers of a comparison), which the table file has no room
// for.
//
// CSV: comment lines "# field,value..." for the header, then one line a
// stored row: "row,in_table,mark,v1,...,v9" (values 0..5 are the point
// values 0, 1, 2, -0, -1, -2; a mark is empty where none is known).
// JSON: {"format", "formatVersion", "pointCount", "offsets", "columnCount",
// "rowCount", "rows": [[v1..v9] x 888, [v1..v8]], "marks" (optional)}.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/store.h"

namespace quorvan {

enum class TableFormat { Dat, Csv, Json };

// By the file name's ending: .dat, .csv, .json; nothing for any other.
std::optional<TableFormat> tableFormatOf(std::string_view path);

struct TableImage {
  std::int32_t pointCount = 0;
  std::array<std::int32_t, TableOffsets> offsets{};
  std::int32_t columnCount = 0;
  std::int32_t rowCount = 0;
  std::array<std::uint8_t, TableFileRowBytes> rowBytes{};
  std::vector<std::int32_t> marks;  // one a row of the table, when known

  // The rows that belong to the table: the row count held to the rows.
  int tableRows() const;
  friend bool operator==(const TableImage&, const TableImage&) = default;
};

TableImage imageOfFileBytes(const std::array<unsigned char, TableFileBytes>& bytes);
std::array<unsigned char, TableFileBytes> fileBytesOfImage(const TableImage& image);
// A table of the laboratory as its file would hold it, with its marks.
TableImage imageOfTable(const AnalysisGeometry& geometry, const ResolutionTable& table);

std::string tableCsv(const TableImage& image);
std::string tableJson(const TableImage& image);
// False with a reason for anything that is not a table in that format:
// every field present, of its type and range, and every stored row whole.
bool parseTableCsv(std::string_view text, TableImage& image, std::string& error);
bool parseTableJson(std::string_view text, TableImage& image, std::string& error);

// Reads a table in the format its name says; a .dat file must be a whole
// table file of 8044 bytes. False with a reason when it cannot.
bool readTableImage(const std::string& path, TableImage& image, std::string& error);
// Writes it whole or not at all, in the format its name says.
bool writeTableImage(const std::string& path, const TableImage& image, std::string& error);

}  // namespace quorvan
