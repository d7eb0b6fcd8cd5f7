// A practice play of stage 42 with the shot held from a chosen frame, so that the
// boss's first attack is emptied on the very frame its clock runs out.
#include <cmath>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "player/player.h"

namespace {

class Stage42Play : public ScratchDir {};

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

}  // namespace
