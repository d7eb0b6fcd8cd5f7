// Whole plays of both boss stages without input, with patterns that fire nothing of
// their own: the appearance, the entry glide, every attack timed out, the end.
#include <cmath>
#include <vector>

#include "app/harness.h"
#include "app/main_loop.h"
#include "boss/boss.h"
#include "boss/boss_shot.h"
#include "boss/boss_table.h"
#include "core/sound.h"
#include "player/player.h"
#include "stage/enemy.h"
#include "stage/shot.h"

namespace {

// The state after one play frame.
struct Seen {
  double gameTime;
  int funcState, present, state, attack, transFrames, hidden, facing, defeated;
  double x, y, timeLeft;
  int items, enemies, groupBullets;
  bool barrierSound, namedSound;
  double itemWeight;
};

class BossStageRun : public ScratchDir {
 protected:
  // A practice play (so the player's death cannot end it) run to the result screen.
  std::vector<Seen> Play(int stage, int difficulty) {
    RequestDirectPlay(stage, difficulty, 1, 9, 9);
    std::vector<Seen> seen;
    bool played = false;
    RunFrames(20000, [&](int, Keys&, uint32_t&) {
      if (FuncState == 100) played = true;
      if (!played || (FuncState != 100 && FuncState != 200 && FuncState != 201)) return;
      if (FuncState == 201 && !seen.empty() && seen.back().funcState == 201) return;
      // An enemy with a group of bullets on the field just before the boss comes.
      // (The table is built by the game's own start-up, so it is read here.)
      if (GameTime == BossRow(stage, difficulty).appearTime - 1) {
        En[3].flag = 1;
        En[3].hp = En[3].hpMax = 1e6;
        En[3].fireAt = 1 << 30;
        En[3].x = 300;
        En[3].y = 200;
        Shot[1].flag = 1;
        Shot[1].enemy = 3;
        Shot[1].bullets[7].flag = 2;
        Shot[1].bullets[7].x = 250;
        Shot[1].bullets[7].y = 300;
      }
      int items = 0, groupBullets = 0, enemies = 0;
      for (const RecoveryItemRecord& r : RecoveryItem) items += r.flag != 0;
      for (const ShotRecord& g : Shot)
        for (const Bullet& b : g.bullets) groupBullets += b.flag > 0;
      for (const EnRecord& e : En) enemies += e.flag == 1;
      seen.push_back({GameTime, FuncState, Boss.present, Boss.state, Boss.attack,
                      Boss.transFrames, Boss.hidden, Boss.facing, Boss.BossDefeated, Boss.x,
                      Boss.y, Boss.timeLeft, items, enemies, groupBullets,
                      SeFlag[12] != 0 && SeFlag[13] != 0, SeFlag[16] != 0, Ch.itemWeight});
    });
    return seen;
  }

  void CheckStage(int stage, int difficulty) {
    SCOPED_TRACE(testing::Message() << "stage " << stage << " difficulty " << difficulty);
    const BossEntry& row = BossRow(stage, difficulty);
    const std::vector<Seen> seen = Play(stage, difficulty);
    ASSERT_FALSE(seen.empty());

    size_t appear = 0;
    while (appear < seen.size() && seen[appear].present == 0) ++appear;
    ASSERT_LT(appear, seen.size());
    EXPECT_EQ(seen[appear].gameTime, row.appearTime);
    EXPECT_EQ(seen[appear - 1].enemies, 1);
    EXPECT_EQ(seen[appear - 1].groupBullets, 1);
    EXPECT_EQ(seen[appear].enemies, 0);
    EXPECT_EQ(seen[appear].groupBullets, 0);

    // The entry glide: from (320, -56) down to 1/60^2 short of (320, 100), facing 0.
    EXPECT_EQ(seen[appear].x, 320);
    EXPECT_EQ(seen[appear].y, -56);
    for (size_t f = appear + 1; f < appear + 60; ++f) {
      EXPECT_GT(seen[f].y, seen[f - 1].y);
      EXPECT_EQ(seen[f].facing, 0);
    }
    EXPECT_NEAR(seen[appear + 59].y, 100 - 156.0 / 3600, 1e-9);
    EXPECT_EQ(seen[appear + 60].y, seen[appear + 59].y);
    EXPECT_EQ(seen[appear + 60].facing, 1);

    // Each attack: a transition of 120 frames (180 when named), then its whole time.
    size_t change = appear;
    int named = 0, barriers = 0;
    for (int k = 0; k <= row.lastAttack; ++k) {
      SCOPED_TRACE(testing::Message() << "attack " << k);
      const int trans = row.attackId[k] != 0 ? 180 : 120;
      ASSERT_LT(change + trans, seen.size());
      EXPECT_EQ(seen[change].attack, k);
      EXPECT_EQ(seen[change].transFrames, 1);
      EXPECT_EQ(seen[change + trans - 1].state, 1);
      EXPECT_EQ(seen[change + trans].state, 2);
      EXPECT_EQ(seen[change + trans].timeLeft, row.attackTime[k] - 1);
      if (row.attackId[k] != 0) {
        EXPECT_TRUE(seen[change + 89].namedSound);
      }
      const size_t end = change + trans + static_cast<size_t>(row.attackTime[k]);
      ASSERT_LT(end, seen.size());
      EXPECT_EQ(seen[end - 1].state, 2);
      EXPECT_EQ(seen[end].state, 1);
      EXPECT_EQ(seen[end].timeLeft, 0);
      change = end;
      named += row.attackId[k] != 0;
    }
    for (const Seen& s : seen) {
      barriers += s.barrierSound;
      named -= s.namedSound;
      EXPECT_EQ(s.items, 0);
      EXPECT_EQ(s.itemWeight, 0);
    }
    EXPECT_EQ(named, 0);
    EXPECT_EQ(barriers, row.lastAttack);  // every attack end but the last

    // The end: hidden from frame 90 of the final transition, the play over 300 frames
    // after the last attack ended.
    EXPECT_EQ(seen[change].defeated, 1);
    EXPECT_EQ(seen[change + 88].hidden, 0);
    EXPECT_EQ(seen[change + 89].hidden, 1);
    ASSERT_LT(change + 300, seen.size());
    EXPECT_EQ(seen[change + 299].funcState, 100);
    EXPECT_EQ(seen[change + 300].funcState, 200);
  }
};

TEST_F(BossStageRun, StageZeroNormal) { CheckStage(0, 1); }
TEST_F(BossStageRun, StageFortyTwoHard) { CheckStage(42, 2); }

}  // namespace
