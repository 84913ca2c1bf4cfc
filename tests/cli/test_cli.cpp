// The headless front end: its arguments, its output and its files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lab/working_dir.h"
#include "support/run_lab.h"

namespace {

using namespace quorvan::testing_support;

TEST(LabCli, BadArgumentsExitTwoWithUsage) {
  const char* bad[] = {"",
                       "run",
                       "test --trials",
                       "test --trials -3",
                       "test --mask L12",
                       "test --mask X1",
                       "test --order '>'",
                       "test --npoint 10",
                       "test --n0 abc",
                       "test --frobnicate 1",
                       // numbers too long for any type, and the one rule of mask lists
                       "test --npoint 99999999999",
                       "test --npoint -9999999999",
                       "test --c 99999999999",
                       "test --trials 2147483648",
                       "test --mask L1,",
                       "test --mask ,L1",
                       "test --mask L1,,R2",
                       "test --mask L01"};
  for (const char* args : bad) {
    const Result r = runLab(args, "&1");
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_NE(r.out.find("usage: quorvan-lab test"), std::string::npos) << args;
  }
}

// Every subcommand's help begins with its own usage; the program's lists
// them all.
TEST(LabCli, EachCommandsHelpShowsItsOwnUsage) {
  for (const char* command : {"test", "script", "batch", "atlas"}) {
    const Result help = runLab(std::string(command) + " --help");
    EXPECT_EQ(help.exitCode, 0) << command;
    EXPECT_EQ(help.out.rfind("usage: quorvan-lab " + std::string(command), 0), 0u) << help.out;
    const Result top = runLab("--help");
    EXPECT_NE(top.out.find("quorvan-lab " + std::string(command)), std::string::npos) << command;
  }
}

TEST(LabCli, JsonSummaryAndAPreparedDirectory) {
  const fs::path dir = scratch();
  const Result r = runLab("test --trials 30 --json --dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  for (const char* key : {"trials", "notReturned", "halted", "ambiguities", "warnings", "valueCounts",
                          "unionCounts", "total", "table1Rows", "pointCount", "pointOffsets"})
    EXPECT_NE(r.out.find(std::string("\"") + key + "\":"), std::string::npos) << key;
  EXPECT_EQ(jsonNumber(r.out, "trials"), 30);
  EXPECT_EQ(jsonNumber(r.out, "pointCount"), 4);
  EXPECT_EQ(jsonArray(r.out, "pointOffsets"), "0,-2,-1,1,0,0,0,0,0,0");
  for (const quorvan::SkeletonEntry& e : quorvan::workingDirectorySkeleton())
    EXPECT_TRUE(fs::exists(dir / e.path)) << e.path;
  EXPECT_EQ(fs::file_size(dir / "RT/rt1.dat"), 8044u);
  const std::string first = bytes(dir / "RT/rt1.dat");
  // The same settings give the same table, run after run.
  const fs::path again = scratch();
  ASSERT_EQ(runLab("test --trials 30 --json --dir " + again.string()).exitCode, 0);
  EXPECT_EQ(bytes(again / "RT/rt1.dat"), first);
  fs::remove_all(dir);
  fs::remove_all(again);
}

TEST(LabCli, SummaryEndsWithTheResolutionTable) {
  const fs::path dir = scratch();
  const Result r = runLab("test --trials 20 --mask L1,L2,R1,R2 --npoint 5 --dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  const auto at = r.out.find("\nResolution Table (=0)\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(r.out.find("points (N)        5"), std::string::npos) << r.out.substr(0, 600);
  fs::remove_all(dir);
}

// Runs as an ordinary user even when the suite runs as root, for whom no
// permission bit would matter.
std::string asOrdinaryUser() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""; }

// A prepared working directory that anybody may change.
fs::path sharedLab() {
  const fs::path dir = scratch();
  EXPECT_EQ(runLab("test --trials 0 --dir " + dir.string()).exitCode, 0);
  fs::permissions(dir, fs::perms::all);
  for (const auto& e : fs::recursive_directory_iterator(dir))
    fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
  return dir;
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A table file read by "Read temp => N1" is read, not opened for writing: a
// library installed read-only still loads; a FIFO or a directory in its
// place is refused at once instead of waited on.
TEST(LabCli, ReadersTakeReadOnlyFilesAndNeverWait) {
  const fs::path dir = sharedLab();
  std::string table(8044, '\0');
  table[36] = 4;  // columnCount
  table[40] = 5;  // rowCount
  writeFile(dir / "RT/rtemp.dat", table);
  fs::permissions(dir / "RT/rtemp.dat", fs::perms(0444));
  writeFile(dir / "read.txt", "click ReadtempN11\nclick Button130\nprint Label195\n");
  const std::string script = "script " + (dir / "read.txt").string() + " --dir " + dir.string();
  Result r = runLab(script, "&1", "timeout 20 " + asOrdinaryUser());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Label195: 5"), std::string::npos) << r.out;

  for (const char* kind : {"fifo", "directory"}) {
    fs::remove(dir / "RT/rtemp.dat");
    if (std::string(kind) == "fifo")
      ASSERT_EQ(::mkfifo((dir / "RT/rtemp.dat").c_str(), 0666), 0);
    else
      fs::create_directory(dir / "RT/rtemp.dat");
    r = runLab(script, "&1", "timeout 20");
    EXPECT_EQ(r.exitCode, 0) << kind << ": " << r.out;  // 124 would be the timeout
    EXPECT_NE(r.out.find("Label195: 0"), std::string::npos) << kind << ": " << r.out;
  }
  fs::remove_all(dir);
}

// A write that fails is no success: each path and its reason on standard
// error, the same in the JSON, exit 1.
TEST(LabCli, FailedWritesAreReportedAndFailTheRun) {
  const fs::path dir = sharedLab();
  fs::permissions(dir / "RT/rt1.dat", fs::perms(0444));
  fs::remove(dir / "CA/ca5.dat");
  fs::create_directory(dir / "CA/ca5.dat");
  const Result plain = runLab("test --trials 3 --dir " + dir.string(), "&1", asOrdinaryUser());
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.out.find("could not write RT/rt1.dat: Permission denied (3 times)"), std::string::npos)
      << plain.out;
  // start-up's random line writes it too: four times in three trials
  EXPECT_NE(plain.out.find("could not write CA/ca5.dat: not a regular file (4 times)"), std::string::npos)
      << plain.out;
  // Nothing is said to be stored where nothing could be.
  EXPECT_NE(plain.out.find("kept in table 1, nothing stored in RT/rt1.dat"), std::string::npos) << plain.out;
  const Result json = runLab("test --trials 2 --json --dir " + dir.string(), "/dev/null", asOrdinaryUser());
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_NE(json.out.find(R"({"path":"RT/rt1.dat","reason":"Permission denied","times":2})"), std::string::npos)
      << json.out;
  EXPECT_EQ(jsonNumber(json.out, "table1RowsInFile"), 0);
  EXPECT_NE(json.out.find(R"("table1Stored":false)"), std::string::npos);
  // A script reports its failed writes alike.
  writeFile(dir / "write.txt", "click Write11\n");
  const Result script =
      runLab("script " + (dir / "write.txt").string() + " --dir " + dir.string(), "&1", asOrdinaryUser());
  EXPECT_EQ(script.exitCode, 1);
  EXPECT_NE(script.out.find("could not write RT/rt1.dat: Permission denied"), std::string::npos) << script.out;
  fs::remove_all(dir);
}

// A --dir that cannot be prepared says why, in the system's words.
TEST(LabCli, AnUnusableDirectorySaysWhy) {
  const fs::path dir = scratch();
  writeFile(dir / "plain", "");
  Result r = runLab("test --trials 1 --dir " + (dir / "plain").string(), "&1");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("plain: Not a directory"), std::string::npos) << r.out;
  fs::create_directory(dir / "locked");
  fs::permissions(dir, fs::perms::all);
  fs::permissions(dir / "locked", fs::perms(0555));
  r = runLab("test --trials 1 --dir " + (dir / "locked").string(), "&1", asOrdinaryUser());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("locked/CA: Permission denied"), std::string::npos) << r.out;
  fs::remove_all(dir);
}

// Table 1 keeps 1000 result-0 combinations and its file 888 whole rows; the
// summary says so beside how many were found.
TEST(LabCli, SummarySaysHowManyCombinationsWereFoundKeptAndStored) {
  const fs::path dir = scratch();
  const Result r = runLab("test --trials 60 --npoint 9 --json --dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_GT(jsonNumber(r.out, "zeroCombinationsFound"), 1000);
  EXPECT_EQ(jsonNumber(r.out, "table1Rows"), 1000);
  EXPECT_EQ(jsonNumber(r.out, "table1RowsInFile"), 888);
  const Result text = runLab("test --trials 60 --npoint 9 --dir " + scratch().string());
  EXPECT_NE(text.out.find(" kept in table 1, 888 stored whole in RT/rt1.dat"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
