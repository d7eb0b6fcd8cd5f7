#include <cmath>
#include <vector>

#include "core/angles.h"
#include "stage_fixture.h"

namespace {

class Enemies : public ::testing::Test {
 protected:
  void SetUp() override { ResetWorld(); }
};

// An update acts on the count it finds and then advances it, so from a fresh enemy at normal speed
// n updates handle counts 0 to n - 1. The expected numbers below depend on this.
void Updates(int n) {
  for (int k = 0; k < n; ++k) UpdateEnemies();
}

TEST_F(Enemies, Pattern9WaitsThenRisesAndLeavesAboveTheBox) {
  // The arguments are slot, pattern, x, y, speed and wait.
  EnRecord& e = PlaceEnemy(0, 9, 320, 16, 0, 200);
  Updates(200);
  EXPECT_DOUBLE_EQ(e.y, 16);
  UpdateEnemies();  // t = 200
  EXPECT_DOUBLE_EQ(e.y, 15);
  Updates(99);      // y 16 - 100 = -84: on the edge, still inside
  EXPECT_DOUBLE_EQ(e.y, -84);
  EXPECT_EQ(e.flag, 1);
  UpdateEnemies();
  EXPECT_EQ(e.flag, 0);
}

TEST_F(Enemies, Pattern13TurnsDownPastX240UpToAQuarterTurn) {
  EnRecord& e = PlaceEnemy(0, 13, 162, 200, 0, 0);
  double lastAngle = 0;
  while (e.flag == 1 && e.x < 470) {
    // The pattern decides from the place before the move, so x is kept from before the update. At
    // 3 per frame from 162, step 26 lands exactly on 240, which still has to give angle 0.
    double x = e.x;
    UpdateEnemies();
    if (x <= 240) {
      EXPECT_DOUBLE_EQ(e.angle, 0) << x;
    } else {
      EXPECT_GE(e.angle, lastAngle);
    }
    // The turn stops at kPi / 4, which is 45 degrees. Places from 419 up to 420 are left out of
    // both checks.
    if (x >= 420) {
      EXPECT_DOUBLE_EQ(e.angle, kPi / 4) << x;
    } else if (x > 240 && x < 419) {
      EXPECT_LT(e.angle, kPi / 4) << x;
    }
    lastAngle = e.angle;
  }
  EXPECT_DOUBLE_EQ(e.speed, 3);
}

TEST_F(Enemies, Pattern20DashesOnlyNearlyHorizontallyFromItsHoverPoint) {
  int dashes = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    PfSeedRand(seed);
    EnRecord& e = PlaceEnemy(0, 20, 320, 100, 0, 1000);
    e.count = 50;
    // Called directly at count 50 so that just the dash decision runs. The speed afterwards
    // already holds one brake of 0.95; 2.708397585 braked that way over 50 steps adds up to 50
    // pixels, the distance used below.
    MovePattern[20](0);
    if (e.speed == 0) continue;  // no trial hit the box
    ++dashes;
    EXPECT_DOUBLE_EQ(e.speed, 2.708397585 * 0.95);
    EXPECT_LE(std::fabs(50 * std::sin(e.angle)), 20.0 + 1e-9) << seed;
    double px = 320 + 50 * std::cos(e.angle);
    EXPECT_TRUE(px >= 242 && px <= 398);
    // 50 pixels left or right, within about 24 degrees of the horizontal.
    EXPECT_LT(std::fabs(std::sin(e.angle)), 0.41);
  }
  // Keeps the skip above from hiding a failure: a seed that found no target would bring this under
  // 200.
  EXPECT_EQ(dashes, 200);
}

// t runs 50, 50.5, ..., 89.5 during time-slow: 80 multiplications before t = 90
// (which multiplies once more and then stops), against 40 at normal speed.
TEST_F(Enemies, Pattern0BrakesOnEveryUpdateWhateverTheSpeed) {
  for (double speed : {1.0, 0.5}) {
    ResetWorld();
    GameSpeed = speed;
    EnRecord& e = PlaceEnemy(0, 0, 320, 16, 2, 1000);
    int multiplications = 0;
    double expected = 2;
    while (e.count < 90) {
      double t = e.count;
      UpdateEnemies();
      if (t >= 50) {
        expected *= 0.94;
        ++multiplications;
      }
      // The brake is not scaled by GameSpeed, so time-slow ends up slower: 2 * 0.94^40 is about
      // 0.168, while 2 * 0.94^80 is about 0.014.
      ASSERT_DOUBLE_EQ(e.vy, expected) << t;
    }
    EXPECT_EQ(multiplications, speed == 1.0 ? 40 : 80);
    UpdateEnemies();  // t = 90
    EXPECT_EQ(e.vy, 0);
  }
}

TEST_F(Enemies, TheGroupOpensOnTheUpdateThatReachesFireAt) {
  for (double speed : {1.0, 0.5}) {
    ResetWorld();
    GameSpeed = speed;
    EnRecord& e = PlaceEnemy(0, 9, 320, 200, 0, 1000);
    e.fireAt = 60;
    e.shotPattern = 40;
    while (e.count < 60 - speed) UpdateEnemies();
    EXPECT_EQ(Shot[0].flag, 0);
    // The loop stops one step short, at 59 or 59.5, so this update lands exactly on 60.
    UpdateEnemies();
    EXPECT_EQ(e.count, 60);
    EXPECT_EQ(Shot[0].flag, 1);
    EXPECT_EQ(Shot[0].enemy, 0);
    EXPECT_EQ(Shot[0].pattern, 40);
    Updates(100);
    EXPECT_EQ(Shot[1].flag, 0);  // one group in a life
  }
}

// Time-slow ending at count 59.5 rounds it to 60; the update then makes it 61.
TEST_F(Enemies, RoundingPastFireAtMeansNoGroup) {
  GameSpeed = 0.5;
  EnRecord& e = PlaceEnemy(0, 9, 320, 200, 0, 1000);
  e.fireAt = 60;
  while (e.count < 59.5) UpdateEnemies();
  GameSpeed = 1.0;
  e.count = std::trunc(e.count + 0.5);
  // The comparison with fireAt needs equality and comes after the count advances. These updates
  // reach 61 to 65, so 60 is passed over.
  Updates(5);
  EXPECT_EQ(Shot[0].flag, 0);
}

TEST_F(Enemies, AnEnemyThatLeavesOnItsFiringUpdateStillOpensItsGroup) {
  EnRecord& e = PlaceEnemy(0, 9, 320, 700, 0, 1000);
  e.fireAt = 60;
  // At y 700 the enemy is outside, and update 60 both ends its protected time and reaches fireAt.
  // The group must open although the flag drops in the same update.
  Updates(60);
  EXPECT_EQ(e.flag, 0);
  EXPECT_EQ(Shot[0].flag, 1);
}

TEST_F(Enemies, AnEnemyOutsideTheBoxLivesItsFirst60Frames) {
  EnRecord& e = PlaceEnemy(0, 9, 20, 600, 0, 1000);
  Updates(59);
  EXPECT_EQ(e.flag, 1);
  UpdateEnemies();
  EXPECT_EQ(e.flag, 0);
}

TEST_F(Enemies, RowsOfOneFrameFillFreeSlotsInRowOrder) {
  // Leaves slot 29 as the one free place, so row 3 takes it and row 7 is dropped. Row 9 belongs to
  // frame 51 and must stay out.
  for (int i = 0; i < 29; ++i) PlaceEnemy(i, 9, 320, 200, 0, 1000);
  EnOrder[3] = EnOrderRecord{50, 9, 4, 10, 20, 0, 0, 0, 0, 7, 0, 0, 5};
  EnOrder[7] = EnOrderRecord{50, 9, 8, 90, 80, 0, 0, 0, 0, 7, 0, 0, 5};
  EnOrder[9] = EnOrderRecord{51, 9, 9, 0, 0, 0, 0, 0, 0, 7, 0, 0, 5};
  GameTime = 50;
  SpawnEnemies();
  EXPECT_EQ(En[29].kind, 4);
  EXPECT_DOUBLE_EQ(En[29].x, 10 * 316.0 / 100 + 162);
  EXPECT_DOUBLE_EQ(En[29].y, 20 * 448.0 / 100 + 16);

  En[29].flag = 0;
  En[28].flag = 0;
  SpawnEnemies();  // the same frame again: both rows now find room, in row order
  EXPECT_EQ(En[28].kind, 4);
  EXPECT_EQ(En[29].kind, 8);
}

// The boss keeps the script's enemies away too, but that is the play frame's rule
// (tests/app/play_frame_test.cpp).
TEST_F(Enemies, NothingAppearsOffTheFrame) {
  EnOrder[0] = EnOrderRecord{50, 9, 4, 10, 20, 0, 0, 0, 0, 7, 0, 0, 5};
  GameTime = 50.5;
  SpawnEnemies();
  EXPECT_EQ(En[0].flag, 0);
  GameTime = 50;
  SpawnEnemies();
  EXPECT_EQ(En[0].flag, 1);
}

TEST_F(Enemies, AnInvalidPatternIsReportedAndTheEnemyStaysPut) {
  // 23 is just past the table, -1 just before it. The count stays at 0 as well, so such an enemy
  // does not age.
  for (int pattern : {23, -1, 1000}) {
    pfi::DebugLines().clear();
    EnRecord& e = PlaceEnemy(3, pattern, 100, 100, 5, 0);
    Updates(2);
    EXPECT_TRUE(DebugShown("En[3].patternの" + std::to_string(pattern) + "値が不正です。"));
    EXPECT_EQ(e.flag, 1);
    EXPECT_DOUBLE_EQ(e.x, 100);
    EXPECT_EQ(e.count, 0);
  }
}

TEST_F(Enemies, HpRatioOfAnEnemyWithoutHitPointsIsZero) {
  PlaceEnemy(0, 9, 100, 100, 0, 0);
  En[0].hp = 5;
  // PlaceEnemy gives 10 hit points at most, hence 5 / 10. A maximum of zero or less and an index
  // past the last slot, 30, must give 0 instead of a division or a stray read.
  EXPECT_DOUBLE_EQ(EnHpRatio(0), 0.5);
  En[0].hpMax = 0;
  EXPECT_EQ(EnHpRatio(0), 0);
  En[0].hpMax = -4;
  EXPECT_EQ(EnHpRatio(0), 0);
  EXPECT_EQ(EnHpRatio(30), 0);
}

// Where a pattern is after n updates from (320, 200), worked out from its steps.
TEST_F(Enemies, MovementPatternsTable) {
  struct Case {
    int pattern;
    double speed;
    int wait, frames;
    double dx, dy;
    int facing;
  } cases[] = {
      {1, 0, 100, 50, 0, 125, 1},                  // 2.5 per frame until the brake
      {5, 0, 0, 10, -10, 20, 0},
      {6, 0, 0, 10, 10, 20, 2},
      {7, 0, 10, 20, -7, -3, 0},
      {8, 0, 10, 20, 7, -3, 2},
      {9, 0, 5, 10, 0, -5, 1},
      {11, 2, 0, 90, 0, 180, 1},                   // straight down until t 90
      {15, 3.5, 0, 60, 210, 0, 1},                 // straight right until t 60
      {16, 0, 100, 50, 0, 150, 1},
      {18, 0, 10, 55, 0, 115, 1},                  // 40 x 3 down, still, then up
      {19, 0, 10, 75, 0, 175, 1},
      {21, 0, 0, 40, 0, 200, 1},
      {3, 0, 0, 30, -0.05 * 465, 5 * 30 - 0.05 * 465, 1},  // sum of 0.05 k, k 1..30
      {4, 0, 0, 31, 0.05 * 496, 5 * 31 - 0.05 * 496, 0 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    ResetWorld();
    EnRecord& e = PlaceEnemy(0, c.pattern, 320, 200, c.speed, c.wait);
    // Waiting frames are part of the total: pattern 9 with wait 5 and 10 frames stands for 5 and
    // rises 1 on each of the other 5, so dy is -5.
    Updates(c.frames);
    EXPECT_NEAR(e.x - 320, c.dx, 1e-9);
    EXPECT_NEAR(e.y - 200, c.dy, 1e-9);
    EXPECT_EQ(e.facing, c.facing);
  }
}

// The zigzag darts at t 40 away from its heading (leftwards first, since it starts
// pointing right), then the other way at 80, each time within 45 degrees.
TEST_F(Enemies, Pattern10AlternatesItsDarts) {
  EnRecord& e = PlaceEnemy(0, 10, 320, 100, 0, 1000);
  // 41 updates are needed for count 40 to be handled; the next 40 handle 41 to 80. The dart's
  // speed has been braked once by then, hence the 0.95.
  Updates(41);
  EXPECT_EQ(e.facing, 0);
  EXPECT_LT(std::cos(e.angle), -0.7);
  EXPECT_GE(e.speed, 4 * 0.95);
  EXPECT_LE(e.speed, 8 * 0.95);
  EXPECT_EQ(e.vy, 0);
  Updates(40);
  EXPECT_EQ(e.facing, 2);
  EXPECT_GT(std::cos(e.angle), 0.7);
}

TEST_F(Enemies, EnFindSlotClearsWhatItHandsOut) {
  En[0].flag = 1;
  // Old data in a free slot, which must be gone once the slot is handed out.
  En[1].x = 99;
  EXPECT_EQ(EnFindSlot(), 1);
  EXPECT_EQ(En[1].x, 0);
  for (EnRecord& e : En) e.flag = 1;
  EXPECT_EQ(EnFindSlot(), -1);
}

}  // namespace
