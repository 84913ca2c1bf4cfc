/*
 * Reads a Resolution Table image from .dat, .csv or .json, then either prints it as text or writes
 * it in the format named by the output path's ending. addTableCommand registers the two
 * subcommands and binds their positionals into one shared TableArgs. The run lambda picks show or
 * convert by which subcommand CLI11 parsed. show turns the image back into table-file bytes,
 * decodes them into a ResolutionTable, copies the image's row marks in, and then renders the text.
 */
#include "cli/table_command.h"

#include <memory>
#include <ostream>

#include "formats/table_formats.h"
#include "tables/panel_text.h"
#include "tables/store.h"

namespace quorvan {
namespace {

constexpr const char* kUsage =
    "usage: quorvan-lab table show FILE.dat|FILE.csv|FILE.json\n"
    "       quorvan-lab table convert IN OUT   (.dat, .csv or .json, by their endings)\n";

struct TableArgs {
  std::string showFile;
  std::string in, out;
};

// The table as "Show RT1" shows it: its header, then a line a row with the
// row's mark where it has one.
int show(const std::string& path, const CliStreams& io) {
  TableImage image;
  std::string error;
  if (!readTableImage(path, image, error)) {
    io.err << "quorvan-lab table: " << error << "\n";
    return 2;
  }
  // The image is turned back into .dat bytes so that the same decoder used for a table file builds
  // the table; the marks come from the image afterwards, row by row.
  const auto bytes = fileBytesOfImage(image);
  auto table = std::make_unique<ResolutionTable>();
  std::int32_t pointCount = 0;
  decodeTableFile(bytes.data(), bytes.size(), pointCount, *table, true);
  for (std::size_t r = 0; r < image.marks.size(); ++r) table->rowMarks[r] = image.marks[r];
  std::string text;
  const std::int32_t lines = tableText(*table, "  ", "     ", text);
  io.out << "Resolution Table " << path << "\n  points (N)   " << pointCount << ", offsets";
  for (std::int32_t o : image.offsets) io.out << ' ' << o;
  io.out << "\n  columns      " << image.columnCount << "\n  rows         " << image.rowCount << "\n";
  // A final newline is added only when the text has at least one line, so an empty table leaves no
  // blank line.
  io.out << text << (lines > 0 ? "\n" : "");
  return 0;
}

// Exit status 2 means an unreadable input or an output ending that names no format, checked before
// anything is written; 1 means the write itself failed.
int convert(const std::string& in, const std::string& out, const CliStreams& io) {
  TableImage image;
  std::string error;
  if (!readTableImage(in, image, error)) {
    io.err << "quorvan-lab table: " << error << "\n";
    return 2;
  }
  if (!tableFormatOf(out)) {
    io.err << "quorvan-lab table: " << out << ": not .dat, .csv or .json\n";
    return 2;
  }
  if (!writeTableImage(out, image, error)) {
    io.err << "quorvan-lab table: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

Command addTableCommand(CLI::App& top) {
  // TableArgs is shared because CLI11 fills its fields during parsing, and the returned run lambda
  // reads them later.
  auto args = std::make_shared<TableArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand("table",
                             "Shows a Resolution Table, or converts it between the table file (.dat) and CSV or "
                             "JSON, every byte kept.");
  // Exactly one of show or convert must appear, so the lambda's else branch runs only when convert
  // was parsed.
  c.app->require_subcommand(1);
  CLI::App* showCommand = c.app->add_subcommand("show", "Prints the table as the panel \"Show RT1\" shows it.");
  showCommand->add_option("FILE", args->showFile, "the table, .dat, .csv or .json")->type_name("")->required();
  CLI::App* convertCommand = c.app->add_subcommand("convert", "Writes the table IN in the format of OUT.");
  convertCommand->add_option("IN", args->in, "the table to read")->type_name("")->required();
  convertCommand->add_option("OUT", args->out, "the file to write (whole or not at all)")->type_name("")->required();
  c.run = [args, showCommand](const CliStreams& io) {
    return showCommand->parsed() ? show(args->showFile, io) : convert(args->in, args->out, io);
  };
  return c;
}

}  // namespace quorvan
