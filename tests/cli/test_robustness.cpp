// Nothing lost, nothing misreported, nothing hung: one run to a working
// directory, whole skeleton files, reads and writes that fail say so and
// why, and inputs that never end are refused at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "lab/working_dir.h"
#include "support/run_lab.h"

namespace {

using namespace quorvan::testing_support;

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A run holds its working directory: a second one is refused at once with
// the folder's name, or with --wait waits for the first to end.
TEST(Robustness, OneRunAtATimeInAWorkingDirectory) {
  const fs::path dir = scratch();
  auto held = std::make_unique<quorvan::WorkingDirectoryLock>();
  std::string why;
  ASSERT_TRUE(held->acquire(dir.string(), false, why)) << why;
  for (const char* command : {"test --trials 1", "script /dev/null"}) {
    const Result refused = runLab(std::string(command) + " --dir " + dir.string(), "&1");
    EXPECT_EQ(refused.exitCode, 2) << command;
    EXPECT_NE(refused.out.find("another Quorvan run is working in " + dir.string() + "; wait for it to end (or pass --wait)"),
              std::string::npos)
        << refused.out;
  }
  EXPECT_FALSE(fs::exists(dir / "RT/rt1.dat")) << "a refused run touches nothing";
  std::atomic<bool> done{false};
  int waited = -1;
  std::thread second([&] {
    waited = runLab("test --trials 2 --wait --dir " + dir.string(), "/dev/null", "timeout 60").exitCode;
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done) << "--wait waits for the lock";
  held.reset();
  second.join();
  EXPECT_EQ(waited, 0);

  // Two first runs at once on a fresh folder: the skeleton is made once,
  // whole, and both runs end well.
  const fs::path fresh = scratch() / "fresh";
  std::thread a([&] { waited = runLab("test --trials 3 --wait --dir " + fresh.string()).exitCode; });
  const int b = runLab("test --trials 3 --wait --dir " + fresh.string()).exitCode;
  a.join();
  EXPECT_EQ(b, 0);
  EXPECT_EQ(waited, 0);
  EXPECT_EQ(fs::file_size(fresh / "RT/rt2.dat"), 8044u);
}

TEST(Robustness, TwoLocksOnOneFolderInOneProcess) {
  const fs::path dir = scratch();
  quorvan::WorkingDirectoryLock first, second;
  std::string why;
  ASSERT_TRUE(first.acquire(dir.string(), false, why));
  EXPECT_FALSE(second.acquire(dir.string(), false, why));
  EXPECT_NE(why.find(dir.string()), std::string::npos) << why;
  // The window shows this text as it stands, and it has no --wait.
  EXPECT_TRUE(second.busyElsewhere());
  EXPECT_EQ(why.find("--wait"), std::string::npos) << why;
}

// A skeleton file cut short (a full disk while it was made) is reported,
// never used or overwritten; a longer one is a user's and is kept.
TEST(Robustness, AShortSkeletonFileIsReportedNotUsed) {
  const fs::path dir = scratch();
  ASSERT_EQ(runLab("test --trials 0 --dir " + dir.string()).exitCode, 0);
  fs::resize_file(dir / "RT/rt2.dat", 4096);
  const Result r = runLab("test --trials 1 --dir " + dir.string(), "&1");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("RT/rt2.dat: 4096 bytes, fewer than the 8044 of a whole one"), std::string::npos) << r.out;
  EXPECT_EQ(fs::file_size(dir / "RT/rt2.dat"), 4096u);
  fs::remove(dir / "RT/rt2.dat");
  fs::resize_file(dir / "CA/ca2.dat", 200);
  EXPECT_EQ(runLab("test --trials 1 --dir " + dir.string()).exitCode, 0);
  EXPECT_EQ(fs::file_size(dir / "RT/rt2.dat"), 8044u);
  EXPECT_EQ(fs::file_size(dir / "CA/ca2.dat"), 200u);
}

// Inputs that would read for ever, or wait for ever, are refused at once;
// a read that fails ends with a message, never an abort.
TEST(Robustness, EndlessOrUnreadableInputsAreRefusedAtOnce) {
  const fs::path dir = scratch();
  ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo((dir / "atlas.json").c_str(), 0666), 0);
  writeFile(dir / "picture.txt", "picture fifo.png\n");
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {"script /dev/zero --dir " + dir.string(), 2, "longer than 64 MiB"},
      {"script /proc/self/mem --dir " + dir.string(), 2, "cannot read the script"},
      // A build without pictures refuses the line before it looks at the file.
      {"script " + (dir / "picture.txt").string() + " --dir " + dir.string(), 1,
       QUORVAN_LAB_HAS_PICTURES ? "not a regular file" : "this build cannot write pictures"},
      {"atlas --cells 1:1 --trials 1 --out " + dir.string(), 1, "atlas.json: not a regular file"},
      {"atlas --merge " + dir.string(), 2, "not a regular file"},
  };
  for (const Case& c : cases) {
    const Result r = runLab(c.args, "&1", "timeout 30");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  const Result atlas = runLab("atlas --cells 1:1 --trials 1 --out " + dir.string(), "&1", "timeout 30");
  EXPECT_EQ(atlas.out.find(dir.string() + "/atlas.json,"), std::string::npos) << "not said to be written";
  EXPECT_NE(atlas.out.find("written                  " + dir.string() + "/atlas.csv"), std::string::npos)
      << atlas.out;
}

// A run without a time stops, says so, and the script goes on: by
// --max-seconds here (by steps, at most 200 million, otherwise).
TEST(Robustness, ARunWithoutAnEndIsBounded) {
  const fs::path dir = scratch();
  std::string file(154, '\2');
  file[0] = 3, file[1] = file[2] = file[3] = 0, file[4] = 0, file[5] = 1;  // C B A turns for ever
  ASSERT_EQ(runLab("test --trials 0 --dir " + dir.string()).exitCode, 0);
  writeFile(dir / "CA/ca3.dat", file);
  writeFile(dir / "run.txt", "click Rsq31\ntype Edit2 1000000\nclick Button6\nrun\nprint Label138\n");
  const Result r = runLab("script " + (dir / "run.txt").string() + " --max-seconds 1 --dir " + dir.string(),
                          "&1", "timeout 60");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("run.txt:4: run stopped: --max-seconds 1 have passed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Label138: "), std::string::npos) << "the script went on";
}

// Many answers, one file or many: each file is watched once and in a few
// bytes, and every answer is kept for its dialog.
TEST(Robustness, AnswersKeepWhatTheyNeed) {
  const fs::path dir = scratch();
  writeFile(dir / "big.dat", std::string(1 << 20, 'x'));
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "answer big.dat\n";
  for (int i = 0; i < 20000; ++i) text += "answer f" + std::to_string(i) + ".dat\n";
  text += "click WriteRCA1\n";
  writeFile(dir / "answers.txt", text);
  const Result r = runLab("script " + (dir / "answers.txt").string() + " --json --dir " + dir.string(), "&1",
                          "timeout 120");
  EXPECT_EQ(r.exitCode, 0) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("\"files\":[\"CA/ca5.dat\",\"big.dat\"]"), std::string::npos)
      << "the first answer's file was written, and no other";
}

// A write killed before it ended leaves its fresh file beside the target;
// the next write to that target clears it away (a live writer's stays).
TEST(Robustness, LeftOversOfKilledWritersAreCleared) {
  const fs::path dir = scratch();
  ASSERT_EQ(runLab("test --trials 0 --dir " + dir.string()).exitCode, 0);
  pid_t dead = 4'000'000;
  while (::kill(dead, 0) == 0 || errno != ESRCH) --dead;
  const fs::path stale = dir / ("examp/Exr.dat.part" + std::to_string(dead) + "-0");
  const fs::path live = dir / ("examp/Exr.dat.part" + std::to_string(::getpid()) + "-0");
  writeFile(stale, "half");
  writeFile(live, "mine");
  writeFile(dir / "w.txt", "click Writerandom1\n");
  ASSERT_EQ(runLab("script " + (dir / "w.txt").string() + " --dir " + dir.string()).exitCode, 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_EQ(fs::file_size(dir / "examp/Exr.dat"), 2250u);
}

}  // namespace
