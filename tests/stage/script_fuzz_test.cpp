// Scripts of random bytes and of random values in every column: the reader and the
// play that follows never read or write out of bounds (run under the sanitizers).
#include <cmath>
#include <random>

#include "stage_fixture.h"
#include "app/play.h"

namespace {

TEST(ScriptFuzz, RandomBytesParseWithinTheTable) {
  ScratchDir dir;
  // The fixed seed makes mt19937 give the same sequence on every run, so a failing round can be
  // repeated.
  std::mt19937 gen(7);
  // Commas and line feeds are listed more than once so that fields and rows end often enough to
  // fill table rows.
  const std::string alphabet = "0123456789,,,\n\n\r/-+.eE x";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    int length = static_cast<int>(gen() % 4000);
    for (int i = 0; i < length; ++i) {
      text += gen() % 4 == 0 ? static_cast<char>(gen() % 256) : alphabet[gen() % alphabet.size()];
    }
    dir.Write("f.csv", text);
    // Rows stored by the previous round would otherwise still be in the table when this text is
    // parsed.
    std::memset(EnOrder, 0, sizeof EnOrder);
    int h = PfOpenContent(dir.Path("f.csv").c_str());
    ASSERT_NE(h, 0);
    int rows = ParseStageScript(h);
    ASSERT_GE(rows, 0);
    ASSERT_LE(rows, kEnOrderCount);
  }
}

TEST(ScriptFuzz, WildColumnValuesPlayWithoutHarm) {
  ScratchDir dir;
  std::mt19937 gen(11);
  const char* wild[] = {"-1", "0", "1", "13", "22", "23", "51", "52", "99", "-2147483648",
                        "2147483647", "1e308", "-1e308", "12", "40", "7"};
  std::string text = "t\nc\n";
  for (int r = 0; r < 300; ++r) {
    // The first column cycles through 2 to 41, so each of those frames gets seven or eight rows;
    // thirteen wild values complete the row's fourteen fields.
    text += std::to_string(2 + r % 40);
    for (int c = 1; c < 14; ++c) text += std::string(",") + wild[gen() % std::size(wild)];
    text += "\n";
  }
  dir.Write("dat/csv/storyN009.csv", text);
  ResetWorld();
  Stage = PlayStage = 9;
  Difficulty = 1;
  LoadStageScript(9);
  // A wild value must not cost its row: all 300 count.
  ASSERT_EQ(EnOrderRows, 300);
  for (int frame = 0; frame < 600; ++frame) {
    GameTime += 1;
    SpawnEnemies();
    UpdateEnemies();
    UpdateShotGroups();
    // The ratio is taken for free slots too, before the flag check; only live enemies need finite
    // positions.
    for (int i = 0; i < kEnCount; ++i) {
      (void)EnHpRatio(i);
      if (En[i].flag != 1) continue;
      ASSERT_TRUE(std::isfinite(En[i].x) && std::isfinite(En[i].y)) << frame << " " << i;
    }
    for (const ShotRecord& s : Shot)
      for (const Bullet& b : s.bullets)
        if (b.flag > 0) {
          ASSERT_TRUE(std::isfinite(b.x) && std::isfinite(b.y)) << frame;
        }
  }
}

}  // namespace
