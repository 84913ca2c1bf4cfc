/*
 * Stores experiments as a header of settings, an optional part I/N and the list of requested keys,
 * followed by pieces, each a JSON record under a string key. A PieceLog writes the header as one
 * line and appends each finished piece as the next line, so a run can resume from a matching log.
 * The whole result goes to a JSON object whose pieces sit in an array named by piecesName. Reading
 * either form checks the header, bounds the size and number of pieces, and refuses keys that were
 * not requested. mergeExperiments combines files that share their settings into one ordered set.
 */
#include "cli/experiment.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "files/file_access.h"
#include "formats/json_fields.h"

namespace quorvan {
namespace {

// A piece of ours takes well under this in a file; a file much bigger than
// its pieces can take is no experiment of ours.
constexpr std::size_t kMaxPieceText = 4096;
// The largest N accepted in a part I/N, both on the command line and in a file's header.
constexpr int kMaxParts = 100000;

// The whole text must be digits giving a value of at least 1: "0", "+2" and "2x" all fail.
bool positive(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && out >= 1;
}

// The same header opens both forms: the log's first line and the head of the whole JSON object. A
// missing part is written as null.
OrderedJson headerOf(const Experiment& e) {
  OrderedJson h = e.settings;
  h["part"] = e.part ? OrderedJson::array({e.part->index, e.part->count}) : OrderedJson();
  h["requested"] = e.requested;
  return h;
}

// The header's own fields out of a parsed header, the settings left.
void readHeader(const OrderedJson& j, const std::string& schema, std::size_t maxPieces, Experiment& e) {
  if (!j.is_object()) throw JsonFieldError("not a JSON object");
  if (!j.contains("schema") || j["schema"] != schema) throw JsonFieldError("not a " + schema + " file");
  e.settings = OrderedJson::object();
  for (const auto& [key, value] : j.items())
    if (key != "part" && key != "requested" && key != e.piecesName) e.settings[key] = value;
  const OrderedJson& part = field(j, "part");
  e.part.reset();
  if (!part.is_null()) {
    const OrderedJson& p = arrayOf(part, 2, "part");
    // The count is read first, so the index is bounded to 1..count: [4,3] is refused.
    const int count = static_cast<int>(wholeIn(p[1], 1, kMaxParts, "part"));
    e.part = Part{static_cast<int>(wholeIn(p[0], 1, count, "part")), count};
  }
  const OrderedJson& requested = field(j, "requested");
  // Requested keys are bounded by maxPieces and must be distinct text keys.
  if (!requested.is_array() || requested.size() > maxPieces) throw JsonFieldError("requested: too many pieces");
  e.requested.clear();
  std::set<std::string> seen;
  for (const OrderedJson& k : requested) {
    if (!k.is_string()) throw JsonFieldError("requested: not a key");
    if (!seen.insert(k.get<std::string>()).second) throw JsonFieldError("requested twice: " + k.get<std::string>());
    e.requested.push_back(k.get<std::string>());
  }
}

// The reader checks the record and gives its key, and the key must be one the header asked for.
Piece readPiece(const OrderedJson& record, const PieceReader& read, const std::set<std::string>& requested) {
  Piece p{read(record), OrderedJson(record)};
  if (!requested.count(p.key)) throw JsonFieldError(p.key + " was not asked for");
  return p;
}

bool readText(const std::string& path, std::size_t maxPieces, std::string& text, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return error = path + ": not a regular file", false;
  // With 210 pieces the limit is 226 · 2 · 4096 = 1,851,392 bytes. The size is checked again after
  // reading, in case the file grew in between.
  const std::size_t limit = (maxPieces + 16) * 2 * kMaxPieceText;
  if (std::filesystem::file_size(path, ec) > limit) return error = path + ": too long for an experiment", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot read " + path + ": " + std::strerror(errno), false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  if (text.size() > limit) return error = path + ": too long for an experiment", false;
  return true;
}

bool endsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The log's lines: the header, then whole records; a last line without its
// end (a kill in the middle of an append) is left out. `kept` is the length
// of the text up to the last whole line.
void readLog(const std::string& text, const std::string& schema, std::size_t maxPieces, const PieceReader& read,
             Experiment& e, std::vector<Piece>& pieces, std::size_t& kept) {
  // The first whole line is the header, and every later one is a piece. Any line that is not JSON
  // throws from parse.
  std::size_t start = 0, line = 0;
  std::set<std::string> requested;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // A last line without its '\n' stops the loop, so `start` stays just past the last whole line.
    if (end == std::string::npos) break;
    const OrderedJson j = OrderedJson::parse(std::string_view(text).substr(start, end - start));
    if (line++ == 0) {
      readHeader(j, schema, maxPieces, e);
      requested.insert(e.requested.begin(), e.requested.end());
    } else {
      if (pieces.size() >= maxPieces) throw JsonFieldError("more pieces than an experiment has");
      pieces.push_back(readPiece(j, read, requested));
    }
    start = end + 1;
  }
  // An empty text, or one whose only line has no end, has no header.
  if (line == 0) throw JsonFieldError("no header line");
  kept = start;
}

}  // namespace

// "2/3" gives index 2 of 3. "0/3", "4/3", "2" and "2/100001" are refused with the expected form.
bool parsePart(const std::string& text, Part& part, std::string& error) {
  const std::size_t slash = text.find('/');
  Part p;
  if (slash == std::string::npos || !positive(std::string_view(text).substr(0, slash), p.index) ||
      !positive(std::string_view(text).substr(slash + 1), p.count) || p.count > kMaxParts || p.index > p.count)
    return error = "bad --part " + text + " (expected I/N with 1 <= I <= N <= 100000)", false;
  part = p;
  return true;
}

std::vector<std::size_t> piecesOfPart(std::size_t count, const Part& part) {
  std::vector<std::size_t> mine;
  for (std::size_t i = static_cast<std::size_t>(part.index - 1); i < count; i += static_cast<std::size_t>(part.count))
    mine.push_back(i);
  return mine;
}

bool readExperimentFile(const std::string& path, const std::string& schema, std::size_t maxPieces,
                        const PieceReader& read, Experiment& e, std::vector<Piece>& pieces, std::string& error) {
  std::string text;
  if (!readText(path, maxPieces, text, error)) return false;
  pieces.clear();
  try {
    // The extension chooses the form, and only the .jsonl form tolerates a last line cut short.
    if (endsWith(path, ".jsonl")) {
      std::size_t kept = 0;
      readLog(text, schema, maxPieces, read, e, pieces, kept);
      return true;
    }
    const OrderedJson j = OrderedJson::parse(text);
    readHeader(j, schema, maxPieces, e);
    const OrderedJson& all = field(j, e.piecesName.c_str());
    if (!all.is_array() || all.size() > maxPieces) throw JsonFieldError(e.piecesName + ": too many");
    const std::set<std::string> requested(e.requested.begin(), e.requested.end());
    for (const OrderedJson& record : all) pieces.push_back(readPiece(record, read, requested));
    return true;
  } catch (const OrderedJson::exception& ex) {
    return error = path + ": not JSON: " + ex.what(), false;
  } catch (const JsonFieldError& ex) {
    return error = path + ": " + ex.what(), false;
  }
}

// Without resume, or when the file does not exist yet, the log is replaced by one that holds only
// this experiment's header.
bool PieceLog::open(const std::string& path, const Experiment& e, bool resume, const PieceReader& read,
                    std::map<std::string, OrderedJson>& done, std::string& error) {
  path_ = path;
  done.clear();
  std::error_code ec;
  if (resume && std::filesystem::exists(path, ec)) {
    // Room for a log of another experiment, which is then told apart.
    const std::size_t room = std::max<std::size_t>(e.requested.size() * 4, 4096);
    std::string text;
    // With room 4096 the read limit is (4096 + 16) · 2 · 4096 = 33,685,504 bytes.
    if (!readText(path, room, text, error)) return false;
    Experiment there;
    there.piecesName = e.piecesName;
    std::vector<Piece> pieces;
    std::size_t kept = 0;
    try {
      // The schema comes from this experiment's own settings, so a log of another schema fails
      // here.
      readLog(text, e.settings.value("schema", ""), room, read, there, pieces, kept);
    } catch (const std::exception& ex) {
      return error = path + ": cannot resume: " + ex.what(), false;
    }
    // Settings, the requested list in its order, and the part must all match exactly, or the log's
    // pieces would not belong to this run.
    if (there.settings != e.settings || there.requested != e.requested ||
        (there.part.has_value() != e.part.has_value()) ||
        (there.part && (there.part->index != e.part->index || there.part->count != e.part->count)))
      return error = path + ": cannot resume: it holds another experiment (other settings, part or pieces)", false;
    for (Piece& p : pieces) done.emplace(p.key, std::move(p.record));
    // A line cut by a kill goes; the next append starts on a fresh line.
    if (kept < text.size()) return writeWholeFile(path, std::string_view(text).substr(0, kept), error);
    return true;
  }
  return writeWholeFile(path, headerOf(e).dump() + "\n", error);
}

// The mutex keeps lines from the threads of one log from interleaving. fsync makes each piece
// reach the disk before it counts as done, and a kill in the middle of a write leaves only a cut
// last line, which readLog drops.
bool PieceLog::append(const Piece& piece, std::string& error) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::string line = piece.record.dump() + "\n";
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  bool ok = fd >= 0;
  // errno is cleared first, so a short write that sets no error is reported as "short write".
  errno = 0;
  if (ok) ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  const int why = errno;
  if (fd >= 0) ::close(fd);
  if (!ok) error = "cannot append to " + path_ + ": " + (why ? std::strerror(why) : "short write");
  return ok;
}

// Every file is read and checked against the first, its pieces are gathered by key, and then
// duplicates, unfinished keys and missing parts are reported, each as a list of up to 20.
bool mergeExperiments(const std::vector<std::string>& files, const std::string& schema, std::size_t maxPieces,
                      const PieceReader& read, const std::vector<std::string>& order, Experiment& merged,
                      std::vector<Piece>& pieces, std::string& error) {
  std::map<std::string, std::pair<std::string, OrderedJson>> byKey;  // key: file, record
  std::set<std::string> requested;
  std::vector<std::string> duplicates, missing;
  std::set<int> partsThere;
  std::optional<int> partCount;
  for (const std::string& file : files) {
    Experiment e;
    e.piecesName = merged.piecesName;
    std::vector<Piece> these;
    if (!readExperimentFile(file, schema, maxPieces, read, e, these, error)) return false;
    // The first file sets the settings that every other file must match.
    if (file == files.front()) merged.settings = e.settings;
    // The first key of the first file that differs is named. If all of them match, the other file
    // has an extra key, and the general message is given.
    if (e.settings != merged.settings) {
      for (const auto& [key, value] : merged.settings.items())
        if (!e.settings.contains(key) || e.settings[key] != value)
          return error = file + ": made with another " + key + " than " + files.front(), false;
      return error = file + ": made with other settings than " + files.front(), false;
    }
    // On the first file partCount is still empty, so this check starts with the second file.
    if (e.part.has_value() != partCount.has_value() && file != files.front())
      return error = file + ": parts made with and without --part cannot be merged", false;
    if (e.part) {
      if (partCount && *partCount != e.part->count) return error = file + ": a part of another split", false;
      partCount = e.part->count;
      if (!partsThere.insert(e.part->index).second)
        return error = file + ": part " + std::to_string(e.part->index) + " given twice", false;
    }
    std::set<std::string> present;
    for (Piece& p : these) {
      present.insert(p.key);
      // A key seen before, in another file or earlier in the same file, is a duplicate, and the
      // first record is kept.
      if (!byKey.emplace(p.key, std::pair(file, std::move(p.record))).second) duplicates.push_back(p.key);
    }
    // A key that a file requested but did not hold is unfinished.
    for (const std::string& k : e.requested) {
      requested.insert(k);
      if (!present.count(k)) missing.push_back(k);
    }
  }
  // For 25 keys, it lists the first 20 and adds " and 5 more".
  const auto listed = [](const std::vector<std::string>& keys) {
    std::string s;
    for (std::size_t i = 0; i < keys.size() && i < 20; ++i) s.append(i ? ", " : "").append(keys[i]);
    return keys.size() > 20 ? s + " and " + std::to_string(keys.size() - 20) + " more" : s;
  };
  if (!duplicates.empty()) return error = "in more than one part: " + listed(duplicates), false;
  if (!missing.empty()) return error = "missing (asked for, not finished): " + listed(missing), false;
  // Every part from 1 to N of the split must be present; for example, parts 1/3 and 3/3 alone
  // report "2/3" as missing.
  if (partCount) {
    std::vector<std::string> absent;
    for (int i = 1; i <= *partCount; ++i)
      if (!partsThere.count(i)) absent.push_back(std::to_string(i) + "/" + std::to_string(*partCount));
    if (!absent.empty()) return error = "parts missing: " + listed(absent), false;
  }
  // The merged result has no part, and its requested keys and pieces follow `order`. A piece whose
  // key is not in `order` is left out, and its record is moved, not copied.
  merged.part.reset();
  merged.requested.clear();
  pieces.clear();
  for (const std::string& key : order) {
    if (requested.count(key)) merged.requested.push_back(key);
    const auto it = byKey.find(key);
    if (it != byKey.end()) pieces.push_back({key, std::move(it->second.second)});
  }
  return true;
}

bool writeWholeFile(const std::string& path, std::string_view text, std::string& error) {
  AtomicFile f;
  std::string why;
  // The steps stop at the first one that fails, and the reason comes from AtomicFile's open or
  // commit.
  if (f.open(path, why) && f.write(text) && f.commit(why)) return true;
  error = "cannot write " + path + ": " + why;
  return false;
}

// The header's dump ends in '}'. Removing it lets the pieces array follow inside the same object,
// one record per line, giving {…,"cells":[ {…}, {…} ]}.
bool writeExperimentJson(const std::string& path, const Experiment& e, const std::vector<Piece>& pieces,
                         std::string& error) {
  std::string text = headerOf(e).dump();
  text.pop_back();  // the closing brace: the pieces follow, one a line
  text.append(",\"").append(e.piecesName).append("\":[");
  for (std::size_t i = 0; i < pieces.size(); ++i) text.append(i ? ",\n " : "\n ").append(pieces[i].record.dump());
  text.append("\n]}\n");
  return writeWholeFile(path, text, error);
}

}  // namespace quorvan
