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

#include "boss/boss_table.h"

namespace {

double Field(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e300;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
  int frames = 0;       // frames ending in the attacking state
  int fired = 0;        // bullets and lasers claimed during them
  int lastFired = -1;
};

struct Play {
  std::string report;
  std::vector<Attack> attacks;
  bool ended = false;   // reached the end of play (state 200)
  int defeats = 0;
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
  play.report = ReadAll(report);
  std::istringstream lines(ReadAll(trace));
  std::string line;
  int fired = 0;
  while (std::getline(lines, line)) {
    const int attack = static_cast<int>(Field(line, "Boss.attack"));
    const int state = static_cast<int>(Field(line, "Boss.state"));
    const int now = static_cast<int>(Field(line, "BulletsFired"));
    if (Field(line, "Boss.present") == 1 && state == 2 && attack >= 0 && attack < 50) {
      if (static_cast<int>(play.attacks.size()) <= attack) play.attacks.resize(attack + 1);
      Attack& a = play.attacks[attack];
      a.frames += 1;
      a.fired += now - fired;
    }
    if (Field(line, "FuncState") == 200) play.ended = true;
    play.defeats = static_cast<int>(Field(line, "DefeatCount"));
    fired = now;
  }
  return play;
}

TEST(Stage0Play, EveryAttackRunsToItsTimeOutOnEachDifficulty) {
  FillBossTable();
  TempDir dir;
  const char* names[3] = {"Easy", "Normal", "Hard"};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(names[d]);
    const Play play = RunStage0(d, dir, names[d]);
    const BossEntry& row = BossRow(0, d);
    ASSERT_EQ(play.attacks.size(), static_cast<size_t>(row.lastAttack + 1));
    std::string line = std::string(names[d]) + " bullets per attack:";
    for (size_t k = 0; k < play.attacks.size(); ++k) {
      EXPECT_EQ(play.attacks[k].frames, row.attackTime[k]) << "attack " << k;
      EXPECT_GT(play.attacks[k].fired, 0) << "attack " << k;
      line += " " + std::to_string(play.attacks[k].fired);
    }
    EXPECT_EQ(play.defeats, 0);
    EXPECT_TRUE(play.ended);
    EXPECT_NE(play.report.find("\"debug\":{}"), std::string::npos);
    std::printf("%s\n", line.c_str());
    RecordProperty(names[d], line);
  }
}

TEST(Stage0Play, TheSamePlayTwiceGivesTheSameReport) {
  TempDir dir;
  const Play a = RunStage0(2, dir, "first");
  const Play b = RunStage0(2, dir, "second");
  ASSERT_FALSE(a.report.empty());
  EXPECT_TRUE(a.report == b.report);
  EXPECT_EQ(ReadAll(dir / "first.jsonl"), ReadAll(dir / "second.jsonl"));
}

}  // namespace
