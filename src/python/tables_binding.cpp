// quorvan._quorvan.Table: a Resolution Table as its file holds it
// (formats/table_formats.h), read from and written to .dat, .csv and .json
// by the same code as `quorvan-lab table`, so every byte is kept.
#include <algorithm>

#include "formats/table_formats.h"
#include "lab/library_menus.h"
#include "python/bindings.h"

namespace quorvan::python {
namespace {

using namespace py::literals;

// The rows the file holds whole: a table's own rows, as many columns as its
// header gives (held to 0..9), up to the last row the 8000 row bytes hold
// entire.
py::array_t<std::uint8_t> wholeRows(const TableImage& t) {
  const auto cols = static_cast<std::size_t>(std::clamp(t.columnCount, 0, TableColumns));
  std::size_t rows = static_cast<std::size_t>(t.tableRows());
  while (rows > 0 && (rows - 1) * TableColumns + cols > TableFileRowBytes) --rows;
  return matrix(t.rowBytes.data(), rows, cols, TableColumns);
}

TableImage fromBytes(const py::bytes& data) {
  const std::string bytes = data;
  if (bytes.size() != TableFileBytes)
    throw py::value_error(
        std::string("a table file holds exactly 8044 bytes, not ").append(std::to_string(bytes.size())));
  std::array<unsigned char, TableFileBytes> image{};
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return imageOfFileBytes(image);
}

py::bytes toBytes(const TableImage& t) {
  const auto image = fileBytesOfImage(t);
  return py::bytes(reinterpret_cast<const char*>(image.data()), image.size());
}

TableImage parsed(bool (*parse)(std::string_view, TableImage&, std::string&), const std::string& text) {
  TableImage t;
  std::string error;
  if (!parse(text, t, error)) throw py::value_error(error);
  return t;
}

TableImage load(const std::string& path) {
  if (!tableFormatOf(path)) throw py::value_error(path + ": not a .dat, .csv or .json file name");
  TableImage t;
  std::string error;
  bool ok = false;
  {
    py::gil_scoped_release release;
    ok = readTableImage(path, t, error);
  }
  if (!ok) throw py::value_error(error);
  return t;
}

void save(const TableImage& t, const std::string& path) {
  if (!tableFormatOf(path)) throw py::value_error(path + ": not a .dat, .csv or .json file name");
  std::string error;
  bool ok = false;
  {
    py::gil_scoped_release release;
    ok = writeTableImage(path, t, error);
  }
  // Nothing was written, or the file was left as it was: never reported as done.
  if (!ok) throw WriteFailed{error};
}

// A table of these rows (values 0..5 for 0, 1, 2, -0, -1, -2), as many
// columns as they have, its header's point count and offsets as given.
TableImage fromRows(const py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>& rows) {
  if (rows.ndim() != 2) throw py::value_error("rows must be a two-dimensional array (rows, columns)");
  const auto count = static_cast<std::size_t>(rows.shape(0));
  const auto cols = static_cast<std::size_t>(rows.shape(1));
  if (cols > TableColumns)
    throw py::value_error(std::string("a table has at most 9 columns, not ").append(std::to_string(cols)));
  if (count > 0 && (count - 1) * TableColumns + cols > TableFileRowBytes)
    throw py::value_error(
        std::string("a table file holds at most 888 rows of 9 values (889 of 8 or fewer), not ")
            .append(std::to_string(count)));
  TableImage t;
  t.columnCount = static_cast<std::int32_t>(cols);
  t.rowCount = static_cast<std::int32_t>(count);
  const std::int64_t* v = rows.data();
  for (std::size_t r = 0; r < count; ++r)
    for (std::size_t c = 0; c < cols; ++c)
      t.rowBytes[r * TableColumns + c] =
          static_cast<std::uint8_t>(checkedRange("a point value", v[r * cols + c], 0, 5));
  return t;
}

void setOffsets(TableImage& t, const std::vector<std::int64_t>& offsets) {
  if (offsets.size() != TableOffsets)
    throw py::value_error(std::string("a table has 8 offsets, not ").append(std::to_string(offsets.size())));
  for (std::size_t k = 0; k < offsets.size(); ++k)
    t.offsets[k] = static_cast<std::int32_t>(checkedRange("offset", offsets[k], INT32_MIN, INT32_MAX));
}

}  // namespace

void bindTables(py::module_& m) {
  // The library menus' items in order: caption, file, whether loading clears the marks.
  m.def("library_items", [] {
    py::list items;
    for (const LibraryItem& it : libraryItems())
      items.append(py::make_tuple(it.caption, it.file, it.clearsMarks));
    return items;
  });
  py::class_<TableImage>(m, "Table")
      .def(py::init<>())
      .def_static("load", &load, "path"_a)
      .def("save", &save, "path"_a)
      .def_static("from_bytes", &fromBytes, "data"_a)
      .def("to_bytes", &toBytes)
      .def_static("from_rows", &fromRows, "rows"_a)
      .def_static(
          "from_csv", [](const std::string& text) { return parsed(&parseTableCsv, text); }, "text"_a)
      .def_static(
          "from_json", [](const std::string& text) { return parsed(&parseTableJson, text); }, "text"_a)
      .def("to_csv", &tableCsv)
      .def("to_json", &tableJson)
      .def_property(
          "point_count", [](const TableImage& t) { return t.pointCount; },
          [](TableImage& t, std::int64_t v) {
            t.pointCount = static_cast<std::int32_t>(checkedRange("point_count", v, INT32_MIN, INT32_MAX));
          })
      .def_property(
          "column_count", [](const TableImage& t) { return t.columnCount; },
          [](TableImage& t, std::int64_t v) {
            t.columnCount = static_cast<std::int32_t>(checkedRange("column_count", v, INT32_MIN, INT32_MAX));
          })
      .def_property(
          "row_count", [](const TableImage& t) { return t.rowCount; },
          [](TableImage& t, std::int64_t v) {
            t.rowCount = static_cast<std::int32_t>(checkedRange("row_count", v, INT32_MIN, INT32_MAX));
          })
      .def_property(
          "offsets", [](const TableImage& t) { return vectorArray(t.offsets.data(), t.offsets.size()); },
          &setOffsets)
      .def_property_readonly("rows", &wholeRows)
      .def_property_readonly(
          "row_bytes", [](const TableImage& t) { return vectorArray(t.rowBytes.data(), t.rowBytes.size()); })
      .def_property_readonly("marks",
                             [](const TableImage& t) -> py::object {
                               if (static_cast<int>(t.marks.size()) != t.tableRows()) return py::none();
                               return vectorArray(t.marks.data(), t.marks.size());
                             })
      .def(
          "__eq__", [](const TableImage& a, const TableImage& b) { return a == b; }, py::is_operator())
      .def("__copy__", [](const TableImage& t) { return t; })
      .def(
          "__deepcopy__", [](const TableImage& t, const py::dict&) { return t; }, "memo"_a)
      // Pickled as its JSON, which keeps the marks the file has no room for.
      .def(py::pickle([](const TableImage& t) { return tableJson(t); },
                      [](const std::string& text) { return parsed(&parseTableJson, text); }));
}

}  // namespace quorvan::python
