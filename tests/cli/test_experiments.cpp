// Experiments a researcher can repeat, split and read anywhere: seeds, the
// open table formats, and atlases and sweeps whose parts merge to the whole.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_lab.h"

namespace {

using namespace quorvan::testing_support;
using Json = nlohmann::json;

// Parses a run's JSON output, drops the two wall-clock fields and re-serialises it, so two runs
// with the same seed can be compared as strings; nlohmann::json throws if the text is not valid
// JSON.
std::string withoutTiming(const std::string& json) {
  Json j = Json::parse(json);
  j.erase("seconds");
  j.erase("trialsPerSecond");
  return j.dump();
}

// Binary mode writes the text byte for byte with no newline translation; the temporary stream is
// closed at the end of the statement, before the next runLab reads the file. Write failures are
// not checked.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A seed makes a test repeatable and a different seed a different test;
// without one everything is as start-up leaves it. The JSON says which.
TEST(Experiments, ASeedRepeatsATestAndEveryJsonRecordsIt) {
  // The command ends in "--dir " so that each run below appends its own scratch() directory.
  const std::string test = "test --trials 30 --npoint 6 --json --dir ";
  const Result a = runLab(test + scratch().string() + " --seed 5");
  const Result b = runLab(test + scratch().string() + " --seed 5");
  const Result c = runLab(test + scratch().string() + " --seed 6");
  const Result none = runLab(test + scratch().string());
  ASSERT_EQ(a.exitCode, 0);
  // With the timing fields stripped, the whole JSON of two seed-5 runs must match, zero rows and
  // counts included.
  EXPECT_EQ(withoutTiming(a.out), withoutTiming(b.out));
  // The zero rows differing between seeds 5 and 6 is taken as evidence that the trials themselves
  // differed.
  EXPECT_NE(Json::parse(a.out)["zeroRows"], Json::parse(c.out)["zeroRows"]) << "another seed, other trials";
  const Json j = Json::parse(a.out);
  EXPECT_EQ(j["seed"], 5);
  EXPECT_EQ(j["schema"], "quorvan-lab test");
  EXPECT_TRUE(j["program"].is_string() && !j["program"].get<std::string>().empty());
  // The mask was never passed, yet it is still recorded under "parameters", so a reader sees the
  // full setting.
  EXPECT_EQ(j["parameters"]["mask"], "L1,L2,R1");
  EXPECT_EQ(j["parameters"]["trials"], 30);
  // A run without --seed reports its seed as JSON null, not as a number.
  EXPECT_TRUE(Json::parse(none.out)["seed"].is_null());

  // A script seeded alike runs the very same trials.
  const fs::path dir = scratch();
  // The script starts the test, runs 30 trials and stops it; the test expects it to leave the same
  // RT/rt1.dat as `test --npoint 6` with the same seed.
  writeText(dir / "s.txt", "select RadioGroup15 3\nclick Button125\ntrials 30\nclick Button126\n");
  const fs::path testDir = scratch();
  ASSERT_EQ(runLab("test --trials 30 --npoint 6 --seed 5 --dir " + testDir.string()).exitCode, 0);
  const Result s = runLab("script " + (dir / "s.txt").string() + " --seed 5 --json --dir " + dir.string());
  ASSERT_EQ(s.exitCode, 0);
  // The table file is compared byte for byte rather than through counts, so any difference in
  // trial order shows.
  EXPECT_EQ(bytes(dir / "RT/rt1.dat"), bytes(testDir / "RT/rt1.dat"));
  EXPECT_EQ(Json::parse(s.out)["seed"], 5);
  // So does a `seed` line right after start-up.
  const fs::path lineDir = scratch();
  // The seed comes from a script line rather than --seed, and this run has no --json; only the
  // table file is checked.
  writeText(lineDir / "s.txt", "seed 5\nselect RadioGroup15 3\nclick Button125\ntrials 30\nclick Button126\n");
  ASSERT_EQ(runLab("script " + (lineDir / "s.txt").string() + " --dir " + lineDir.string()).exitCode, 0);
  EXPECT_EQ(bytes(lineDir / "RT/rt1.dat"), bytes(testDir / "RT/rt1.dat"));

  // The batch command is held to the same rule: its JSON records the seed, and a rerun matches
  // once timing is stripped.
  const Result batch = runLab("batch --runs 20 --clock 3 --seed 11 --json");
  EXPECT_EQ(Json::parse(batch.out)["seed"], 11);
  EXPECT_EQ(withoutTiming(batch.out), withoutTiming(runLab("batch --runs 20 --clock 3 --seed 11 --json").out));
}

// At N = 9 far more combinations end in 0 than a table holds; the JSON
// lists them all, and the construction file holds every one with both its
// values.
TEST(Experiments, EveryResultZeroRowAndTheWholeConstructionLeave) {
  const fs::path dir = scratch();
  // --table-out with a .csv name selects the CSV form of the whole construction.
  const Result r = runLab("test --npoint 9 --trials 60 --json --seed 1 --dir " + dir.string() +
                          " --table-out " + (dir / "all.csv").string());
  ASSERT_EQ(r.exitCode, 0);
  const Json j = Json::parse(r.out);
  EXPECT_GT(j["zeroCombinationsFound"].get<int>(), 1000);
  // zeroRows is not capped: it holds one entry per zero combination, each with 9 values.
  EXPECT_EQ(j["zeroRows"].size(), j["zeroCombinationsFound"].get<std::size_t>());
  EXPECT_EQ(j["zeroRows"][0].size(), 9u);
  EXPECT_EQ(j["pointCount"], 9);

  std::ifstream csv(dir / "all.csv");
  std::string line;
  int header = 0, rows = 0, observedZeros = 0, completedOnly = 0;
  while (std::getline(csv, line)) {
    // rfind(prefix, 0) == 0 is a starts-with test. Lines starting with '#' and the "index," column
    // header count as header, not as rows.
    if (line.rfind("#", 0) == 0 || line.rfind("index,", 0) == 0) {
      ++header;
      continue;
    }
    ++rows;
    // The observed value is the second-to-last field. For example, with "7,1,0," the last comma is
    // at 5, the one before at 3, and substr(4, 1) gives "0".
    const std::size_t last = line.rfind(','), before = line.rfind(',', last - 1);
    const std::string observed = line.substr(before + 1, last - before - 1);
    // The comparison's bool adds 0 or 1. A "0" counts as an observed zero, and an empty field is a
    // row known only by completion.
    observedZeros += observed == "0";
    completedOnly += observed.empty();
  }
  EXPECT_GE(header, 5);
  // Every observed zero in the CSV must match the JSON's count, so the file and the JSON agree.
  EXPECT_EQ(observedZeros, j["zeroCombinationsFound"].get<int>());
  EXPECT_GT(completedOnly, 0) << "the symmetries complete combinations never observed";
  // This is an upper bound on the data rows the CSV may hold.
  EXPECT_LE(rows, 10'077'696);

  // A .json target selects the construction JSON. No --npoint is given here, and the file then
  // records n as 4.
  ASSERT_EQ(runLab("test --trials 20 --dir " + dir.string() + " --table-out " + (dir / "all.json").string()).exitCode, 0);
  std::ifstream json(dir / "all.json");
  const Json k = Json::parse(json);
  EXPECT_EQ(k["format"], "quorvan-construction");
  EXPECT_EQ(k["n"], 4);
  // Each combination array holds 1 + n + 2 entries; with n = 4 that makes 7.
  EXPECT_EQ(k["combinations"][0].size(), 1u + 4 + 2);
  // A .dat name for --table-out is refused with exit code 2.
  EXPECT_EQ(runLab("test --trials 1 --table-out x.dat --dir " + dir.string()).exitCode, 2);
}

// A table file goes to CSV or JSON and back unchanged, whatever it holds.
TEST(Experiments, TableFilesConvertToTheOpenFormatsAndBackByteForByte) {
  const fs::path dir = scratch();
  ASSERT_EQ(runLab("test --trials 40 --npoint 6 --dir " + dir.string()).exitCode, 0);
  // A hostile header: a row count of -7 and an offset of INT32_MIN, and a
  // byte no point value has.
  std::string odd = bytes(dir / "RT/rt1.dat");
  const unsigned char neg7[] = {0xF9, 0xFF, 0xFF, 0xFF}, minimum[] = {0, 0, 0, 0x80};
  // Both replacements keep the length, so odd.dat is the same size as rt1.dat and differs only in
  // these header bytes and one data byte.
  odd.replace(40, 4, reinterpret_cast<const char*>(neg7), 4);
  odd.replace(8, 4, reinterpret_cast<const char*>(minimum), 4);
  odd[8043] = '\xF0';
  writeText(dir / "odd.dat", odd);
  // Both the real table and the altered one go through CSV and then JSON. back.dat and the t.*
  // files are overwritten on each pass, so t.csv ends up holding odd.dat's CSV.
  for (const char* name : {"RT/rt1.dat", "odd.dat"}) {
    SCOPED_TRACE(name);
    const std::string original = (dir / name).string();
    for (const char* via : {"csv", "json"}) {
      const std::string open = (dir / ("t." + std::string(via))).string(), back = (dir / "back.dat").string();
      ASSERT_EQ(runLab("table convert " + original + " " + open).exitCode, 0) << via;
      ASSERT_EQ(runLab("table convert " + open + " " + back).exitCode, 0) << via;
      EXPECT_EQ(bytes(back), bytes(original)) << via;
    }
  }
  const Result shown = runLab("table show " + (dir / "RT/rt1.dat").string());
  EXPECT_EQ(shown.exitCode, 0);
  // `table show` must print the point count read from the header.
  EXPECT_NE(shown.out.find("points (N)   6"), std::string::npos) << shown.out;

  // What is no table is refused, and the target is not touched.
  writeText(dir / "keep.dat", "kept");
  const std::string csv = bytes(dir / "t.csv");
  // Three broken CSVs are built from t.csv: the first half only, an extra row numbered 889, and a
  // value of 300. For the last, find locates "\n0,1,,", and +6 skips those six characters to the
  // next field.
  const std::vector<std::string> broken = {csv.substr(0, csv.size() / 2), csv + "889,0,,1,1,1,1,1,1,1,1,\n",
                                           std::string(csv).replace(csv.find("\n0,1,,") + 6, 1, "300")};
  for (const std::string& text : broken) {
    writeText(dir / "broken.csv", text);
    // A refused conversion must leave the existing target exactly as it was, with nothing
    // half-written.
    EXPECT_EQ(runLab("table convert " + (dir / "broken.csv").string() + " " + (dir / "keep.dat").string()).exitCode, 2);
    EXPECT_EQ(bytes(dir / "keep.dat"), "kept");
  }
  writeText(dir / "short.dat", "12345");
  // A 5-byte .dat is refused as a source, and an unknown ending (.txt) is refused as a target.
  EXPECT_EQ(runLab("table convert " + (dir / "short.dat").string() + " " + (dir / "x.csv").string()).exitCode, 2);
  EXPECT_EQ(runLab("table convert " + (dir / "t.csv").string() + " " + (dir / "x.txt").string()).exitCode, 2);
}

// Parts made with --part and merged, and a part killed midway and resumed,
// give the whole atlas byte for byte; --out makes its folder.
TEST(Experiments, AtlasPartsAndAResumedPartGiveTheWhole) {
  const fs::path root = scratch();
  // Every atlas run below shares these cells, trials and seed, so the parts and the whole describe
  // one experiment.
  const std::string run = "atlas --cells 1:1,3:1,5:3,9:1,7:7 --trials 25 --seed 3 ";
  ASSERT_EQ(runLab(run + "--out " + (root / "new/whole").string()).exitCode, 0);
  std::string parts;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(runLab(run + "--part " + std::to_string(i) + "/3 --out " + (root / ("p" + std::to_string(i))).string()).exitCode, 0);
    // Part 2 is merged from its .jsonl log and the others from atlas.json, so the merge has to
    // accept both forms.
    parts += " " + (root / ("p" + std::to_string(i)) / (i == 2 ? "atlas.jsonl" : "atlas.json")).string();
  }
  ASSERT_EQ(runLab("atlas --merge" + parts + " --out " + (root / "merged").string()).exitCode, 0);
  EXPECT_EQ(bytes(root / "merged/atlas.json"), bytes(root / "new/whole/atlas.json"));
  EXPECT_EQ(bytes(root / "merged/atlas.csv"), bytes(root / "new/whole/atlas.csv"));

  // A kill after the first cell, in the middle of the second's line.
  const fs::path cut = root / "cut";
  ASSERT_EQ(runLab(run + "--out " + cut.string()).exitCode, 0);
  const std::string log = bytes(cut / "atlas.jsonl");
  // second is the offset just after the second newline. Keeping 30 more bytes leaves the first two
  // lines whole and a partial third line.
  const std::size_t second = log.find('\n', log.find('\n') + 1) + 1;
  writeText(cut / "atlas.jsonl", log.substr(0, second + 30));
  // atlas.json is removed so that the resumed run has to rebuild it from the log.
  fs::remove(cut / "atlas.json");
  ASSERT_EQ(runLab(run + "--resume --out " + cut.string()).exitCode, 0);
  EXPECT_EQ(bytes(cut / "atlas.json"), bytes(root / "new/whole/atlas.json"));
  EXPECT_EQ(bytes(cut / "atlas.jsonl"), log) << "the cut line dropped, the rest appended";
  // Resuming another experiment's log is refused.
  EXPECT_EQ(runLab("atlas --cells 1:1 --trials 25 --resume --out " + cut.string()).exitCode, 2);
}

// Each case must fail with exit code 2 and an error starting "quorvan-lab atlas: ".
TEST(Experiments, MergesRefuseWhatDoesNotMakeOneAtlas) {
  const fs::path root = scratch();
  const std::string run = "atlas --cells 1:1,3:1,5:3 --trials 20 ";
  for (int i = 1; i <= 2; ++i)
    ASSERT_EQ(runLab(run + "--part " + std::to_string(i) + "/2 --out " + (root / std::to_string(i)).string()).exitCode, 0);
  // This part uses a different seed from the unseeded parts 1 and 2, so merging it with part 1
  // mixes two experiments.
  ASSERT_EQ(runLab(run + "--seed 4 --part 2/2 --out " + (root / "seeded").string()).exitCode, 0);
  const std::string one = (root / "1/atlas.json").string(), two = (root / "2/atlas.json").string();
  const std::string part1 = bytes(root / "1/atlas.json");
  // Copies part 1's text with the first `from` replaced, and writes it to a file named from the
  // hash of `to`. `from` must occur in part 1, or std::string::replace throws std::out_of_range.
  const auto variant = [&](const std::string& from, const std::string& to) {
    std::string text = part1;
    text.replace(text.find(from), from.size(), to);
    std::string name = std::to_string(std::hash<std::string>{}(to));
    name.append(".json");
    const fs::path p = root / name;
    writeText(p, text);
    return p.string();
  };
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"only one of two parts", one},
      {"a part twice", one + " " + one},
      {"another seed", one + " " + (root / "seeded/atlas.json").string()},
      {"another program", variant("\"program\":\"", "\"program\":\"x") + " " + two},
      {"a left code of 1e300", variant("\"left\":1,", "\"left\":1e300,") + " " + two},
      {"a 115-digit code", variant("\"left\":1,", "\"left\":" + std::string(115, '9') + ",") + " " + two},
      {"a code past 32 bits", variant("\"left\":1,", "\"left\":4294967297,") + " " + two},
      {"trials of -5", variant("\"trials\":20,", "\"trials\":-5,") + " " + two},
      {"clock of -1", variant("\"clock\":1,", "\"clock\":-1,") + " " + two},
      {"a cell off the chart", variant("\"left\":1,", "\"left\":2,") + " " + two},
      {"two files in one", variant("\n]}\n", "\n]}\n" + part1) + " " + two},
      {"a file that is a folder", root.string()},
  };
  for (const auto& [what, files] : refused) {
    const Result r = runLab("atlas --merge " + files + " --out " + (root / "m").string(), "&1");
    EXPECT_EQ(r.exitCode, 2) << what << ": " << r.out;
    EXPECT_NE(r.out.find("quorvan-lab atlas: "), std::string::npos) << what;
  }
  // With only part 1 given, the error names the missing part as "2/2".
  const Result missing = runLab("atlas --merge " + one + " --out " + (root / "m").string(), "&1");
  EXPECT_NE(missing.out.find("parts missing: 2/2"), std::string::npos) << missing.out;
  // Malformed flags are refused with exit code 2: part numbers outside 1..N, a part with no total,
  // bad seeds, an empty cell list and a repeated cell.
  for (const char* bad : {"atlas --part 0/2", "atlas --part 3/2", "atlas --part 1", "atlas --seed x",
                          "atlas --seed -1", "atlas --cells \"\"", "atlas --cells 1:1,1:1"})
    EXPECT_EQ(runLab(bad).exitCode, 2) << bad;
  // The two matching parts do merge, so each refusal above comes from its own change.
  EXPECT_EQ(runLab("atlas --merge " + one + " " + two + " --out " + (root / "m").string()).exitCode, 0);
}

// A sweep's points split into parts, merged, are the whole sweep; a bad
// spec is refused.
TEST(Experiments, SweepPartsMergeToTheWholeAndBadSpecsAreRefused) {
  const fs::path root = scratch();
  writeText(root / "spec.json",
            R"({"masks": ["L1,L2,R1", "L1,L3,R1"], "npoint": [0, 5], "trials": 15, "replicates": 2, "seed": 9})");
  const std::string spec = (root / "spec.json").string();
  // The whole sweep runs with two jobs, and its files must still match the merge of three parts
  // run one by one.
  ASSERT_EQ(runLab("sweep " + spec + " --jobs 2 --out " + (root / "whole").string()).exitCode, 0);
  std::string parts;
  for (int i = 1; i <= 3; ++i) {
    const fs::path out = root / ("p" + std::to_string(i));
    // Three parts over 8 points cannot be equal in size, so the split has to handle uneven parts.
    ASSERT_EQ(runLab("sweep " + spec + " --part " + std::to_string(i) + "/3 --out " + out.string()).exitCode, 0);
    parts += " " + (out / "sweep.jsonl").string();
  }
  ASSERT_EQ(runLab("sweep --merge" + parts + " --out " + (root / "merged").string()).exitCode, 0);
  EXPECT_EQ(bytes(root / "merged/sweep.json"), bytes(root / "whole/sweep.json"));
  EXPECT_EQ(bytes(root / "merged/sweep.csv"), bytes(root / "whole/sweep.csv"));
  std::ifstream in(root / "whole/sweep.json");
  const Json j = Json::parse(in);
  // points[1] is replicate 1 of the first setting, so the replicates of one setting are listed
  // next to each other.
  ASSERT_EQ(j["points"].size(), 8u);
  EXPECT_EQ(j["points"][1]["replicate"], 1);
  // Replicate 0 of each setting shares one seed while replicates differ, so settings are compared
  // on the same trials.
  EXPECT_EQ(j["points"][0]["seed"], j["points"][2]["seed"]) << "replicate 0 of every setting shares its seed";
  EXPECT_NE(j["points"][0]["seed"], j["points"][1]["seed"]);

  for (const char* bad : {"not json", "[1]", R"({"masks": ["L0"]})", R"({"colour": [1]})", R"({"npoint": [2]})",
                          R"({"trials": [-1]})", R"({"replicates": 2})", R"({"n0": [1e300]})"}) {
    writeText(root / "bad.json", bad);
    EXPECT_EQ(runLab("sweep " + (root / "bad.json").string() + " --out " + (root / "x").string()).exitCode, 2) << bad;
  }
}

}  // namespace
