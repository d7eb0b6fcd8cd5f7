// Whole practice plays of stage 42 without input, with the boss's own attacks: every
// attack fires and runs to its time-out, the attacks whose volleys depend on nothing
// random fire exactly their count, and a replay reports the same bytes.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "player/player.h"

namespace {

struct Span {
  int frames = 0;
  int fired = 0;
};

class Stage42Play : public ScratchDir {
 protected:
  // Per attack: its attacking frames and the bullets and lasers made in them.
  static std::vector<Span> Play(int difficulty) {
    RequestDirectPlay(42, difficulty, 1, 9, 9);
    std::vector<Span> spans(7);
    int lastFired = 0;
    // Each hook sees the state left by the frame before it: the frame belongs to the
    // attack when the boss was still attacking at its end.
    RunFrames(16000, [&](int, Keys&, uint32_t&) {
      const int attack = Boss.attack;
      if (FuncState == 100 && Boss.present == 1 && Boss.state == 2 && attack >= 0 && attack < 7) {
        spans[attack].frames += 1;
        spans[attack].fired += BulletsFired - lastFired;
      }
      lastFired = BulletsFired;
    });
    return spans;
  }
};

TEST_F(Stage42Play, EveryAttackFiresAndRunsToItsTimeOut) {
  // Attack 0 fires N bullets a frame for the first 240 frames of each 330: three whole
  // cycles and 210 frames of a fourth. Attack 3 fires a fan pair every 4 frames, bank
  // groups every 5 in phases 110..135, and fountains (Easy every 5, Normal every 3 in
  // phases 110..169) or bouncing fans (Hard, one of four every frame of phases 0..59),
  // over five whole cycles.
  const int swing[3] = {3 * 930, 5 * 930, 7 * 930};
  const int bank[3] = {5 * (750 + 6 * 10 + 12 * 2), 5 * (750 + 6 * 20 + 20 * 2),
                       5 * (750 + 6 * 28 + 60 * 4)};
  for (int d = 0; d < 3; ++d) {
    SCOPED_TRACE(d);
    const std::vector<Span> spans = Play(d);
    const BossEntry& row = BossRow(42, d);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(spans[k].frames, row.attackTime[k]) << "attack " << k;
      EXPECT_GT(spans[k].fired, 0) << "attack " << k;
    }
    EXPECT_EQ(spans[0].fired, swing[d]);
    EXPECT_EQ(spans[3].fired, bank[d]);
  }
}

// The shot held from where it empties the first attack on the very frame its clock
// reaches 0: the attack ends beaten, without a time bonus, and every bullet of the
// pool becomes an item.
TEST_F(Stage42Play, AnAttackEmptiedAsItsClockRunsOutTurnsItsBulletsIntoItems) {
  RequestDirectPlay(42, 0, 1, 9, 9);
  double hpAtEnd = 1, timeAtEnd = -1;
  int bulletsAtEnd = -1, itemsAfter = -1, defeats = -1;
  double weight = -1;
  bool attacking = false;
  RunFrames(3700, [&](int, Keys& keys, uint32_t&) {
    // The state the frame before left: the attack ended in it if the boss went from
    // attacking to the transition to attack 1.
    if (attacking && Boss.state == 1 && Boss.attack == 1 && itemsAfter < 0) {
      int n = 0;
      for (const RecoveryItemRecord& r : RecoveryItem) n += r.flag != 0;
      itemsAfter = n;
      weight = Ch.itemWeight;
      defeats = DefeatCount;
    }
    attacking = FuncState == 100 && Boss.present == 1 && Boss.state == 2 && Boss.attack == 0;
    if (attacking) {
      hpAtEnd = Boss.hp, timeAtEnd = Boss.timeLeft;
      int n = 0;
      for (const Bullet& b : BossShot.bullets) n += b.flag > 0;
      bulletsAtEnd = n;
    }
    keys.k[44] = FuncState == 100 && GameTime >= 2901;  // Z, the shot, from GameTime 2902
  });
  ASSERT_GE(itemsAfter, 0) << "the first attack ended";
  ASSERT_LE(hpAtEnd, 0);
  ASSERT_EQ(timeAtEnd, 0) << "emptied on the frame its clock reached 0";
  ASSERT_GT(bulletsAtEnd, 100);
  EXPECT_EQ(itemsAfter, bulletsAtEnd);
  EXPECT_DOUBLE_EQ(weight, std::pow(bulletsAtEnd, 0.4) / bulletsAtEnd);
  EXPECT_EQ(defeats, 0) << "no time left, so no bonus";
}

TEST_F(Stage42Play, ReplayReportsTheSameBytes) {
  std::filesystem::create_directory("a");
  std::filesystem::create_directory("b");
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "a/dat");
  std::filesystem::create_directory_symlink(std::string(ORVELLE_GAME_DIR) + "/dat", "b/dat");
  for (const char* run : {"a", "b"}) {
    const std::string command = std::string(ORVELLE_SIM) + " --dir " + run +
                                " --play 42:2:1 --video none --frames 15500 --report " + run +
                                ".json";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  const std::string a = ReadFile("a.json"), b = ReadFile("b.json");
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a, b);
}

}  // namespace
