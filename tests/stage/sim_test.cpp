// The stage seen through the headless runner: a play of a script, frame by frame.
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "stage_fixture.h"

namespace {

// Finds the first place where the quoted key and its colon stand and reads the number after them;
// the 3 skips the two quotes and the colon. A key that is absent gives -1e300, which no count or
// clock value here can be mistaken for.
double Field(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e300;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// A file that cannot be opened reads as an empty string, which RunSim turns into an empty log.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Frame {
  double gameTime;
  int enemies, groups, fired, alive;
};

// Runs the simulator as a child process that leaves two files in outDir: a trace with one JSON
// line per frame, which becomes the log, and a report handed back as raw text for Field to search.
std::vector<Frame> RunSim(const std::string& dir, const std::string& outDir,
                          const std::string& play, int frames, std::string* report) {
  std::string trace = outDir + "/trace.jsonl", out = outDir + "/report.json";
  std::string command = std::string(ORVELLE_SIM) + " --dir " + dir + " --play " + play +
                        " --video none --frames " + std::to_string(frames) + " --trace " +
                        trace + " --report " + out;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  *report = ReadAll(out);
  std::vector<Frame> log;
  std::istringstream lines(ReadAll(trace));
  std::string line;
  while (std::getline(lines, line))
    log.push_back(Frame{Field(line, "GameTime"), static_cast<int>(Field(line, "enemiesAlive")),
                        static_cast<int>(Field(line, "shotGroupsOpen")),
                        static_cast<int>(Field(line, "BulletsFired")),
                        static_cast<int>(Field(line, "bulletsAlive"))});
  return log;
}

TEST(StageSim, EnemiesOfAFixtureScriptAppearFireAndLeave) {
  ScratchDir dir;
  // The first two lines are the header the parser skips. Columns 1, 7 and 9 are the frame, the age
  // at which the enemy fires and the shot pattern.
  dir.Write("dat/csv/storyN000.csv",
            "fixture\nframe,...\n"
            "10,9,0,50,10,0,30,0,1,3,10,0,40,-1\n"
            "10,5,1,70,10,0,20,0,13,4,10,0,0,2\n"
            "60,19,0,30,0,0,61,0,9,5,10,4,30,-1\n");
  std::string report;
  std::vector<Frame> log = RunSim(dir.Path(""), dir.Path(""), "0:1", 900, &report);
  // Fatal, so that log.back() below has an element to return.
  ASSERT_GT(log.size(), 800u);
  EXPECT_EQ(Field(report, "EnOrderRows"), 3);
  EXPECT_NE(report.find("\"debug\":{}"), std::string::npos) << report;

  int most = 0;
  // Negative means not seen yet; the first frame that qualifies replaces it and later ones leave
  // it alone.
  double firstSeen = -1, firstFired = -1;
  for (const Frame& f : log) {
    if (f.enemies > 0 && firstSeen < 0) firstSeen = f.gameTime;
    if (f.fired > 0 && firstFired < 0) firstFired = f.gameTime;
    most = std::max(most, f.enemies);
    if (f.gameTime == 10) {
      EXPECT_EQ(f.enemies, 2);
    }
    if (f.gameTime == 60) {
      EXPECT_EQ(f.enemies, 3);
    }
  }
  EXPECT_EQ(firstSeen, 10);
  // The second enemy ages 1 on its first frame (10), so it is 20 at frame 29, where
  // its group opens and fires at once.
  EXPECT_EQ(firstFired, 29);
  EXPECT_EQ(most, 3);
  const Frame& last = log.back();
  EXPECT_EQ(last.enemies, 0);
  EXPECT_EQ(last.groups, 0);
  EXPECT_EQ(last.alive, 0);
  EXPECT_GT(last.fired, 70);
}

TEST(StageSim, TheShippedStage0NormalScriptPlays) {
  const std::string game = ORVELLE_GAME_DIR;
  if (!std::filesystem::exists(game + "/dat/csv/storyN000.csv"))
    GTEST_SKIP() << "no stage scripts in " << game << " yet";
  ScratchDir dir;
  std::string report;
  std::vector<Frame> log = RunSim(game, dir.Path(""), "0:1", 1800, &report);
  EXPECT_NE(report.find("\"debug\":{}"), std::string::npos) << report;
  EXPECT_GT(Field(report, "EnOrderRows"), 0);
  int most = 0, fewestAfterMost = 1000;
  for (const Frame& f : log) {
    most = std::max(most, f.enemies);
    // Counting starts with the first enemy, so the empty frames before it do not pull the minimum
    // to 0.
    if (most > 0) fewestAfterMost = std::min(fewestAfterMost, f.enemies);
  }
  EXPECT_GT(most, 0);
  EXPECT_GT(log.back().fired, 0);
  EXPECT_LT(fewestAfterMost, most);  // some have left
}

}  // namespace
