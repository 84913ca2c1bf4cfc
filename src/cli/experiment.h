#pragma once
// What the atlas and the sweep share: an experiment of independent pieces
// (atlas cells, sweep points), each run anywhere and recorded as it
// finishes, so that the work can be split over jobs and machines, resumed
// after a kill, and merged back into exactly what one run gives.
//
// A piece has a key ("13:5", "17"); the experiment's settings (the schema,
// the program, the trials, the seed, every parameter) must be the same in
// every part of one experiment.
//
// Files:
//   NAME.jsonl  the log: a first line of the settings, the part and the
//               pieces asked for, then one line a finished piece, appended
//               at once; --resume reads it and runs only what is missing
//               (a line cut by a kill is dropped).
//   NAME.json   the whole result: the same and every piece, in order.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvan {

using OrderedJson = nlohmann::ordered_json;

struct Part {
  int index = 1, count = 1;  // part `index` of `count`, 1-based
};

// "I/N" with 1 <= I <= N <= 100000; false with a reason.
bool parsePart(const std::string& text, Part& part, std::string& error);
// The pieces of a part: of `count` pieces in order, every N-th one from the
// I-th, so parts are even and a piece's part depends on nothing else.
std::vector<std::size_t> piecesOfPart(std::size_t count, const Part& part);

struct Experiment {
  OrderedJson settings;                // shared by every part: schema, program, parameters, seed
  std::vector<std::string> requested;  // the keys this run was asked for, in order
  std::optional<Part> part;
  std::string piecesName = "pieces";   // what the file calls its pieces ("cells", "points")
};

struct Piece {
  std::string key;
  OrderedJson record;
};

// Checks a piece's record and gives its key; throws JsonFieldError (see
// formats/json_fields.h) for a record that is not one of this experiment.
using PieceReader = std::function<std::string(const OrderedJson& record)>;

// The log of finished pieces.
class PieceLog {
 public:
  // Starts a new log, or with `resume` continues the one there: its pieces
  // go into `done`. False with a reason when it cannot be written, or when
  // the log there belongs to another experiment.
  bool open(const std::string& path, const Experiment& e, bool resume, const PieceReader& read,
            std::map<std::string, OrderedJson>& done, std::string& error);
  // Appends one finished piece (from any thread) and puts it on disk.
  bool append(const Piece& piece, std::string& error);

 private:
  std::string path_;
  std::mutex mutex_;
};

// An experiment file, .json or .jsonl, read strictly: false with a reason
// for anything but an experiment of this schema with at most `maxPieces`
// pieces, each of which `read` accepts.
bool readExperimentFile(const std::string& path, const std::string& schema, std::size_t maxPieces,
                        const PieceReader& read, Experiment& e, std::vector<Piece>& pieces, std::string& error);

// Combines the parts: the same settings in each (else says which differs),
// no piece in two parts, every part holding every piece it was asked for
// and, for parts made with --part, every part there. The pieces come out in
// `order` (every key that may occur, in its place).
bool mergeExperiments(const std::vector<std::string>& files, const std::string& schema, std::size_t maxPieces,
                      const PieceReader& read, const std::vector<std::string>& order, Experiment& merged,
                      std::vector<Piece>& pieces, std::string& error);

// The whole result as one JSON file, whole or not at all.
bool writeExperimentJson(const std::string& path, const Experiment& e, const std::vector<Piece>& pieces,
                         std::string& error);
// Any text, whole or not at all; creates no folder.
bool writeWholeFile(const std::string& path, std::string_view text, std::string& error);

}  // namespace quorvan
