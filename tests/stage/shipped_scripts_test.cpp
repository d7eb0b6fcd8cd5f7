// The par score of every shipped script, worked out here from the file and the boss
// row by the rule the result screen is built on, against the game's own value.
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "stage_fixture.h"
#include "app/play.h"

namespace {

// The script's complete rows' hit points, read the plain way: lines after the two
// header lines, comments cut, fields split on commas and line ends, 14 to a row.
double ScriptHitPoints(const std::string& file, int* rows) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  std::vector<std::string> fields;
  std::string pending;  // text carried over a comment into the next line
  bool lastHadComment = false;
  while (std::getline(in, line)) {
    size_t slash = line.find('/');
    lastHadComment = slash != std::string::npos;
    if (slash != std::string::npos) {
      // What comes before the slash on this line: the complete fields stay, the
      // field it interrupts is lost and carries on into the next line.
      std::string before = line.substr(0, slash);
      std::stringstream ss(pending + before);
      std::string f;
      std::vector<std::string> parts;
      while (std::getline(ss, f, ',')) parts.push_back(f);
      if (!before.empty() && before.back() == ',') parts.push_back("");
      for (size_t i = 0; i + 1 < parts.size(); ++i) fields.push_back(parts[i]);
      pending.clear();
      continue;
    }
    std::stringstream ss(pending + line);
    pending.clear();
    std::string f;
    std::vector<std::string> parts;
    while (std::getline(ss, f, ',')) parts.push_back(f);
    if (!line.empty() && line.back() == ',') parts.push_back("");
    if (parts.empty()) parts.push_back("");
    for (const std::string& p : parts) fields.push_back(p);
  }
  // A last line without its line feed: the field it ends in is never finished.
  in.clear();
  in.seekg(-1, std::ios::end);
  if (in.get() != '\n' && !lastHadComment && !fields.empty()) fields.pop_back();
  *rows = static_cast<int>(std::min<size_t>(fields.size() / 14, 500));
  double h = 0;
  for (int r = 0; r < *rows; ++r) h += std::atoi(fields[r * 14 + 10].c_str());
  return h;
}

int ExpectedPar(double hitPoints, const BossEntry& e) {
  double enemies = std::trunc(3 * hitPoints / 0.9);
  double hp = 0, frames = 0;
  for (int k = 0; k <= e.lastAttack; ++k) {
    hp += e.attackHp[k];
    frames += e.attackTime[k] + (e.attackId[k] > 0 ? 60 : 40);
  }
  double s2 = hp / 0.9;
  double b = std::trunc(s2) + std::trunc(3 * (frames - s2));
  double gauge = e.appearTime * 0.0033333333333333335 + 50 + s2 * 0.0033333333333333335 +
                 (frames - s2) * 0.01;
  if (gauge > 100) b += std::trunc((gauge - 100) / 0.02);
  return static_cast<int>(enemies + b + 12000);
}

// Loads each of the six scripts of stages 0 and 42 from `game` and compares.
void CheckScripts(const std::filesystem::path& game) {
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(game);
  for (int stage : {0, 42}) {
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(stage * 10 + d);
      ResetWorld();
      char rel[64];
      StageScriptPath(stage, d, rel, sizeof rel);
      int rows = 0;
      double hp = ScriptHitPoints(rel, &rows);
      Stage = PlayStage = stage;
      Difficulty = d;
      LoadStageScript(stage);
      EXPECT_GT(rows, 0);
      EXPECT_EQ(EnOrderRows, rows);
      EXPECT_EQ(ParScore, ExpectedPar(hp, BossRow(stage, d)));
      EXPECT_FALSE(DebugShown("read error"));
    }
  }
  std::filesystem::current_path(old);
}

TEST(ShippedScripts, ParScoreMatchesTheScriptAndTheBossRow) {
  const std::filesystem::path game = ORVELLE_GAME_DIR;
  int present = 0;
  for (int stage : {0, 42})
    for (int d = 0; d < 3; ++d) {
      char rel[64];
      StageScriptPath(stage, d, rel, sizeof rel);
      present += std::filesystem::exists(game / rel);
    }
  if (present == 0) GTEST_SKIP() << "no stage scripts in " << game << " yet";
  EXPECT_EQ(present, 6);
  CheckScripts(game);
}

// The same check on scripts written here, in the styles a script author uses.
TEST(ShippedScripts, TheCheckAgreesOnHandWrittenScripts) {
  ScratchDir dir;
  const char* bodies[6] = {
      "title\ncolumns\n120,0,0,50,0,0,60,10,0,5,10,1,120,-1\n",
      "title\r\ncolumns\r\n// wave one\r\n2,9,0,10,10,0,30,0,1,3,25,0,40,-1\r\n3,9,0,20,10,0,30,0,1,3,35,0,40,2\r\n",
      "t\nc\n//\n5,1,0,50,0,0,60,0,0,5,100,1,120,-1\n6,1,0,50,0,0,60,0,0,5,7,1,120,-1",
      "t\nc\n5,1,0,50,0,0,60,0,0,5,100,1,120,-1\n// last comment\n",
      "t\nc\n5,1,0,50,0,0,60,0,0,5,100,1,120,-1\n5,1,0,50,0,0,60,0,0,5,9,1,120,-1\n5,1,0",
      "t\nc\n  5, 1, 0, 50, 0, 0, 60, 3, 0, 5, 12, 1, 120, -1\n",
  };
  int i = 0;
  for (int stage : {0, 42})
    for (int d = 0; d < 3; ++d) {
      char rel[64];
      StageScriptPath(stage, d, rel, sizeof rel);
      dir.Write(rel, bodies[i++]);
    }
  CheckScripts(dir.Path(""));
}

}  // namespace
