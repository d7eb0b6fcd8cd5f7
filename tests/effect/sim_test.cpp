// The effects of a real play, seen through the headless runner's trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace {

// A game folder of its own (the built dat/ linked in), removed afterwards.
class EffectSim : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/orvelle-effect-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // Only dat/ is shared with the built game. The trace and the report go beside the link, in
    // this test's own folder.
    std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", dir_ / "dat");
  }
  // remove_all deletes a symbolic link without following it, so the built dat/ survives.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // One trace line per iteration.
  std::vector<std::string> Run(const std::string& play, int frames) {
    std::string trace = (dir_ / "trace.jsonl").string();
    std::string command = std::string(ORVELLE_SIM) + " --dir " + dir_.string() + " --play " +
                          play + " --video none --frames " + std::to_string(frames) +
                          " --trace " + trace + " --report " + (dir_ / "report.json").string();
    // This has to be EXPECT, since the fatal ASSERT macros need a function returning void. After a
    // failed run the trace is still read, and the caller's size check stops the test.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(trace));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path dir_;
};

TEST_F(EffectSim, TheStageTitleShowsOncePerPlayFromItsFirstFrame) {
  std::vector<std::string> trace = Run("0:1", 420);
  ASSERT_GT(trace.size(), 400u);
  int first = -1, last = -1;
  // Remembers the first and last trace lines with a live title. The ASSERT inside also holds the
  // count of kind 14 to one per frame, so a second title fails at its own frame.
  for (size_t f = 0; f < trace.size(); ++f) {
    const std::string& line = trace[f];
    int titles = static_cast<int>(ReportField(line, "effects.14"));
    ASSERT_LE(titles, 1) << "frame " << f;
    EXPECT_GE(ReportField(line, "effectsAlive"), titles);
    if (titles == 1) {
      if (first < 0) first = static_cast<int>(f);
      last = static_cast<int>(f);
    }
  }
  ASSERT_GE(first, 0) << "no stage title";
  // Ties the whole program to the creation rule that step_test.cpp checks alone: the title is made
  // when GameTime is exactly 2.
  EXPECT_EQ(ReportField(trace[first], "GameTime"), 2.0) << "made on the first frame of play";
  EXPECT_EQ(ReportField(trace[first], "FuncState"), 100);
  EXPECT_EQ(last - first + 1, 240) << "shown for 240 frames, continuously";
  EXPECT_EQ(ReportField(trace.back(), "stageClear.flag"), 0);
  EXPECT_EQ(ReportField(trace.back(), "stageClear.counter"), 0);
}

}  // namespace
