// The runner's view of a play's end: the hit counters, the result values and the
// result cursor as flat scalars of the per-frame trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"

namespace {

double Field(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e300;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

using SimReport = ScratchDir;

TEST_F(SimReport, QuitKillAndRetryFrameByFrame) {
  std::filesystem::create_directories("dat/csv");
  std::filesystem::copy(std::filesystem::path(ORVELLE_GAME_DIR) / "dat/se", "dat/se");
  WriteFile("dat/csv/storyE000.csv", "header\nheader\n10,9,0,50,30,0,0,0,40,0,10,0,10000,0\n");
  WriteFile("in.txt",
            "120 key down Z\n200 key up Z\n260 tap ESC\n"
            "400 tap DOWN\n410 tap Z\n");
  const std::string command = std::string(ORVELLE_SIM) +
                              " --dir . --play 0:0 --video none --frames 480 --input in.txt"
                              " --trace trace.jsonl --report report.json";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::vector<std::string> frames;
  std::istringstream lines(ReadFile("trace.jsonl"));
  for (std::string line; std::getline(lines, line);) frames.push_back(line);
  ASSERT_EQ(frames.size(), 480u);
  // Each line is taken when its iteration is over: the tap's iteration ends in 200,
  // the next one runs 200 and 201.
  const std::string& quit = frames[261];
  EXPECT_EQ(Field(frames[259], "FuncState"), 100);
  EXPECT_EQ(Field(frames[260], "FuncState"), 200);
  EXPECT_EQ(Field(quit, "FuncState"), 201);
  EXPECT_EQ(Field(quit, "ScreenFade.counter"), 1);
  EXPECT_EQ(Field(quit, "ScreenFade.r"), 19);
  EXPECT_EQ(Field(quit, "DefeatCount"), 1);
  EXPECT_EQ(Field(quit, "ShotHits"), 12);
  EXPECT_EQ(Field(quit, "BarHidden"), 1);
  EXPECT_EQ(Field(quit, "ClearFlags"), 1);
  EXPECT_EQ(Field(quit, "ResultRank"), 10);  // 34 points against a par of thousands
  EXPECT_GT(Field(quit, "ResultPercent"), 0);
  EXPECT_GT(Field(quit, "PlayTimeMs"), 2000);
  EXPECT_EQ(Field(quit, "MenuCursor.result.prev"), -1);
  EXPECT_EQ(Field(quit, "sounds.11"), 1);
  EXPECT_EQ(Field(frames[320], "FuncState"), 201);
  EXPECT_EQ(Field(frames[321], "FuncState"), 202);
  // Down at 400 (the menu takes input by then), OK at 410: the retry's white-out.
  EXPECT_EQ(Field(frames[400], "MenuCursor.result.cur"), 1);
  EXPECT_EQ(Field(frames[400], "MenuCursor.result.prev"), 0);
  EXPECT_EQ(Field(frames[410], "FuncState"), 97);
  EXPECT_EQ(Field(frames[479], "FuncState"), 99);
}

}  // namespace
