// Whole practice plays of stage 0 through the headless runner, with no input: each of
// the boss's six attacks runs until its time is up, the play ends after the last, and
// the same play twice gives the same report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness.h"
#include "boss/boss_table.h"

namespace {

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/orvelle-boss-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

struct Attack {
  int frames = 0;        // frames ending in the attacking state
  int fired = 0;         // bullets and lasers claimed during them
  double lastTimeLeft = -1, lastHp = -1;  // at the last of them
};

struct Play {
  std::string report;
  std::vector<Attack> attacks;
  bool ended = false;   // reached the end of play (state 200)
};

// Enough frames for the stage, its boss and the 300 frames after the last attack.
constexpr int kFrames = 14200;

Play RunStage0(int difficulty, const TempDir& dir, const std::string& tag) {
  const std::string trace = dir / (tag + ".jsonl"), report = dir / (tag + ".json");
  // A fresh working directory at the same path for every run: the game writes its
  // records into save.dat there, and the next play must not start from them.
  const std::string work = dir / "work";
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", work + "/dat");
  const std::string command = std::string(ORVELLE_SIM) + " --dir " + work + " --play 0:" +
                              std::to_string(difficulty) + ":1 --video none --frames " +
                              std::to_string(kFrames) + " --trace " + trace + " --report " +
                              report;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Play play;
  play.report = ReadFile(report);
  std::istringstream lines(ReadFile(trace));
  std::string line;
  int fired = 0;
  while (std::getline(lines, line)) {
    const int attack = static_cast<int>(ReportField(line, "Boss.attack"));
    const int state = static_cast<int>(ReportField(line, "Boss.state"));
    const int now = static_cast<int>(ReportField(line, "BulletsFired"));
    if (ReportField(line, "Boss.present") == 1 && state == 2 && attack >= 0 && attack < 50) {
      if (static_cast<int>(play.attacks.size()) <= attack) play.attacks.resize(attack + 1);
      Attack& a = play.attacks[attack];
      a.frames += 1;
      a.fired += now - fired;
      a.lastTimeLeft = ReportField(line, "Boss.timeLeft");
      a.lastHp = ReportField(line, "Boss.hp");
    }
    if (ReportField(line, "FuncState") == 200) play.ended = true;
    fired = now;
  }
  return play;
}

// The player never fires, so no attack loses health: each one lasts its whole time,
// down to 0 frames left, at full health.
class Stage0Difficulty : public ::testing::TestWithParam<int> {};

TEST_P(Stage0Difficulty, EveryAttackRunsToItsTimeOut) {
  FillBossTable();
  TempDir dir;
  const int d = GetParam();
  const char* names[3] = {"Easy", "Normal", "Hard"};
  const Play play = RunStage0(d, dir, names[d]);
  const BossEntry& row = BossRow(0, d);
  ASSERT_EQ(play.attacks.size(), static_cast<size_t>(row.lastAttack + 1));
  std::string line = std::string(names[d]) + " bullets per attack:";
  for (size_t k = 0; k < play.attacks.size(); ++k) {
    SCOPED_TRACE(k);
    const Attack& a = play.attacks[k];
    EXPECT_EQ(a.frames, row.attackTime[k]);
    EXPECT_EQ(a.lastTimeLeft, 0);
    EXPECT_EQ(a.lastHp, row.attackHp[k]);
    EXPECT_GT(a.fired, 0);
    line += " " + std::to_string(a.fired);
  }
  EXPECT_TRUE(play.ended);
  EXPECT_NE(play.report.find("\"debug\":{}"), std::string::npos);
  std::printf("%s\n", line.c_str());
  RecordProperty(names[d], line);
}

INSTANTIATE_TEST_SUITE_P(EachDifficulty, Stage0Difficulty, ::testing::Values(0, 1, 2));

TEST(Stage0Play, TheSamePlayTwiceGivesTheSameReport) {
  TempDir dir;
  const Play a = RunStage0(2, dir, "first");
  const Play b = RunStage0(2, dir, "second");
  ASSERT_FALSE(a.report.empty());
  EXPECT_TRUE(a.report == b.report);
  EXPECT_EQ(ReadFile(dir / "first.jsonl"), ReadFile(dir / "second.jsonl"));
}

}  // namespace
