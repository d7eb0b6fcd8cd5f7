// The six stage scripts, read by the game's own script reader: valid rows, before
// the boss, differing by difficulty and using every movement and shot pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "stage/stage.h"

namespace {

struct ScriptCase {
  int stage;
  int difficulty;
  int bossTime;  // GameTime at which the boss enters
};
const ScriptCase kScripts[] = {{0, 0, 1760}, {0, 1, 1760}, {0, 2, 1760},
                               {42, 0, 2200}, {42, 1, 2200}, {42, 2, 2200}};

std::string PathOf(const ScriptCase& c) {
  char rel[64];
  StageScriptPath(c.stage, c.difficulty, rel, sizeof rel);
  return std::string(ORVELLE_GAME_DIR) + "/" + rel;
}

std::vector<EnOrderRecord> Read(const ScriptCase& c) {
  std::memset(EnOrder, 0, sizeof EnOrder);
  PfSeedRand(7);
  int h = PfOpenContent(PathOf(c).c_str());
  if (h == 0) return {};
  int rows = ParseStageScript(h);
  return std::vector<EnOrderRecord>(EnOrder, EnOrder + rows);
}

bool KindHasImages(int kind) { return (kind >= 0 && kind <= 11) || (kind >= 20 && kind <= 22) || (kind >= 30 && kind <= 32); }

TEST(Scripts, EveryRowIsValidAndComesBeforeTheBoss) {
  for (const ScriptCase& c : kScripts) {
    std::vector<EnOrderRecord> rows = Read(c);
    ASSERT_GE(rows.size(), 30u) << PathOf(c);
    ASSERT_LE(rows.size(), 500u);
    for (size_t i = 0; i < rows.size(); ++i) {
      const EnOrderRecord& r = rows[i];
      SCOPED_TRACE(PathOf(c) + " row " + std::to_string(i));
      EXPECT_GE(r.frame, 2);
      EXPECT_LT(r.frame, c.bossTime);
      EXPECT_GE(r.pattern, 0);
      EXPECT_LE(r.pattern, 22);
      EXPECT_TRUE(KindHasImages(r.kind)) << r.kind;
      EXPECT_GE(r.x, 0.0);
      EXPECT_LE(r.x, 100.0);
      EXPECT_GE(r.y, -10.0);
      EXPECT_LE(r.y, 60.0);
      EXPECT_GE(r.shotPattern, 0);
      EXPECT_LE(r.shotPattern, 51);
      EXPECT_NE(r.shotPattern, 40) << "the empty pattern never fires";
      EXPECT_GE(r.bulletColour, 0);
      EXPECT_LE(r.bulletColour, 12);
      EXPECT_GE(r.colour, -1);
      EXPECT_LE(r.colour, 11);
      EXPECT_GE(r.bulletKind, 0);
      EXPECT_LE(r.bulletKind, 13);
      EXPECT_GT(r.hp, 0);
      EXPECT_GT(r.fireAt, 0) << "every enemy gets to fire";
      EXPECT_GE(r.wait, 0);
    }
  }
}

// The text itself: two header lines, whole-line comments, and exactly one row of 14
// fields on every other line (a trailing comma would shift every later field).
TEST(Scripts, FilesKeepOneRowPerLineAndUseComments) {
  for (const ScriptCase& c : kScripts) {
    std::ifstream in(PathOf(c), std::ios::binary);
    ASSERT_TRUE(in) << PathOf(c);
    std::string line;
    int lineNo = 0, comments = 0, rows = 0;
    while (std::getline(in, line)) {
      if (++lineNo <= 2) continue;
      if (line.rfind("/", 0) == 0) {
        ++comments;
        continue;
      }
      ++rows;
      EXPECT_EQ(std::count(line.begin(), line.end(), ','), 13) << PathOf(c) << ":" << lineNo;
      EXPECT_EQ(line.find('/'), std::string::npos) << PathOf(c) << ":" << lineNo;
      EXPECT_NE(line.back(), ',');
    }
    EXPECT_GE(comments, 10) << PathOf(c);
    EXPECT_EQ(static_cast<size_t>(rows), Read(c).size()) << PathOf(c);
  }
}

struct Totals {
  size_t rows = 0;
  long hp = 0;
  long hpEarly = 0, hpLate = 0;  // first and last third of the time before the boss
  std::set<int> shots;
};

Totals Sum(const ScriptCase& c) {
  Totals t;
  for (const EnOrderRecord& r : Read(c)) {
    ++t.rows;
    t.hp += r.hp;
    if (r.frame < c.bossTime / 3) t.hpEarly += r.hp;
    if (r.frame >= c.bossTime * 2 / 3) t.hpLate += r.hp;
    t.shots.insert(r.shotPattern);
  }
  return t;
}

// Harder means more enemies, tougher ones and other patterns; every stage builds up
// toward its boss.
TEST(Scripts, DifficultiesDifferAndStagesBuildUp) {
  for (int s = 0; s < 6; s += 3) {
    Totals e = Sum(kScripts[s]), n = Sum(kScripts[s + 1]), h = Sum(kScripts[s + 2]);
    EXPECT_LT(e.rows, n.rows);
    EXPECT_LT(n.rows, h.rows);
    EXPECT_LT(e.hp, n.hp);
    EXPECT_LT(n.hp, h.hp);
    EXPECT_NE(e.shots, n.shots);
    EXPECT_NE(n.shots, h.shots);
    for (const Totals* t : {&e, &n, &h}) EXPECT_GT(t->hpLate, t->hpEarly) << kScripts[s].stage;
  }
}

TEST(Scripts, TogetherTheyUseEveryMovementAndShotPattern) {
  std::set<int> moves, shots;
  for (const ScriptCase& c : kScripts) {
    for (const EnOrderRecord& r : Read(c)) {
      moves.insert(r.pattern);
      shots.insert(r.shotPattern);
    }
  }
  for (int m = 0; m <= 22; ++m) EXPECT_TRUE(moves.count(m)) << "movement pattern " << m;
  for (int p = 0; p <= 51; ++p) {
    if (p == 40) continue;
    EXPECT_TRUE(shots.count(p)) << "shot pattern " << p;
  }
}

}  // namespace
