// The boss bullet pool's claims and fans, and the timers of the pattern kit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "boss/pattern_kit.h"
#include "boss/patterns.h"

namespace {

class BossPool : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearBossPools();
    RateCounts = BulletRateCounts{};
    BulletsFired = 0;
  }
};

TEST_F(BossPool, MiddleOutClaimsAlternateAroundTheMiddle) {
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) {
    int s = BossShotNew(1);
    got.push_back(s);
    BossShot.bullets[s].flag = 1;
  }
  EXPECT_EQ(got, (std::vector<int>{5000, 5001, 4999, 5002, 4998}));
  EXPECT_EQ(BossShotNew(2), 9999);
  EXPECT_EQ(BossShotNew(0), 0);
  EXPECT_EQ(RateCounts.rateNow, 7);
  EXPECT_EQ(BulletsFired, 7);
}

// The outward search ends on slot 1: slot 0 is never searched, and nothing beyond
// the pool is read.
TEST_F(BossPool, MiddleOutSearchEndsOnSlotOne) {
  for (Bullet& b : BossShot.bullets) b.flag = 2;
  BossShot.bullets[0].flag = 0;
  EXPECT_EQ(BossShotNew(1), -1);
  BossShot.bullets[1].flag = 0;
  EXPECT_EQ(BossShotNew(1), 1);
  BossShot.bullets[1].flag = 2;
  BossShot.bullets[kBossBullets - 1].flag = 0;
  EXPECT_EQ(BossShotNew(1), kBossBullets - 1);
  BossShot.bullets[kBossBullets - 1].flag = 2;
  EXPECT_EQ(BossShotNew(0), 0);
  BossShot.bullets[0].flag = 2;
  EXPECT_EQ(BossShotNew(0), -1);
  EXPECT_EQ(BossShotNew(2), -1);
}

TEST_F(BossPool, ClaimClearsTheSlot) {
  BossShot.bullets[0].speed = 9;
  BossShot.bullets[0].extra[3] = 4;
  const int s = BossShotNew(0);
  ASSERT_EQ(s, 0);
  EXPECT_EQ(BossShot.bullets[0].speed, 0);
  EXPECT_EQ(BossShot.bullets[0].extra[3], 0);
}

TEST_F(BossPool, FanSpansItsSpreadAndSkipsBulletsWithoutASlot) {
  Fan({.kind = 2, .colour = 12, .sound = 31, .aux = 4, .delay = 12, .angle = 1.0,
       .spread = 0.5, .cx = 300, .cy = 100, .radius = 10, .speed = 2.5, .extra = {7, 0, 1.5, 0},
       .grace = 30, .count = 3});
  const double want[3] = {0.75, 1.0, 1.25};
  for (int i = 0; i < 3; ++i) {
    const Bullet& b = BossShot.bullets[i];
    EXPECT_EQ(b.flag, 1);
    EXPECT_DOUBLE_EQ(b.angle, want[i]);
    EXPECT_DOUBLE_EQ(b.x, 300 + std::cos(want[i]) * 10);
    EXPECT_DOUBLE_EQ(b.y, 100 + std::sin(want[i]) * 10);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.startSound, 31);
    EXPECT_EQ(b.aux, 4);
    EXPECT_EQ(b.delay, 12);
    EXPECT_EQ(b.grace, 30);
    EXPECT_EQ(b.extra[0], 7);
    EXPECT_EQ(b.extra[2], 1.5);
    EXPECT_EQ(b.keep, 0);
  }
  // A single bullet goes straight along the angle, whatever the spread.
  Fan({.angle = 2.0, .spread = 3.0, .count = 1});
  EXPECT_DOUBLE_EQ(BossShot.bullets[3].angle, 2.0);

  for (Bullet& b : BossShot.bullets) b.flag = 2;
  BossShot.bullets[42].flag = 0;
  Fan({.angle = 0, .spread = 1, .count = 5});
  EXPECT_DOUBLE_EQ(BossShot.bullets[42].angle, -0.5);  // only the first of the five
  Fan({.count = 0});
  Fan({.count = -3});
}

// One description makes the same bullets in an enemy's group and in the boss's pool:
// neither maker drops or mixes up a field.
TEST_F(BossPool, BothMakersCopyEveryFieldOfAFan) {
  std::memset(&Shot[0], 0, sizeof Shot[0]);
  const BulletFan fan{.kind = 2, .colour = 5, .flag = 2, .sound = 31, .aux = 4, .additive = 1,
                      .delay = 12, .angle = 1.0, .spread = 0.5, .cx = 300, .cy = 100,
                      .radius = 10, .speed = 2.5, .vx = 0.1, .vy = -0.2, .turn = 0.01,
                      .accel = -0.05, .changeFrom = 3, .changeUntil = 40,
                      .extra = {7, 8, 1.5, 9}, .grace = 30, .count = 3};
  AddBullets(0, fan);
  Fan(fan);
  for (int i = 0; i < 3; ++i) {
    const Bullet& e = Shot[0].bullets[i];
    const Bullet& b = BossShot.bullets[i];
    EXPECT_EQ(b.flag, 2);
    EXPECT_EQ(b.additive, 1);
    EXPECT_EQ(b.startSound, 31);
    EXPECT_DOUBLE_EQ(b.angle, 0.75 + 0.25 * i);
    const int ints[][2] = {
        {e.flag, b.flag}, {e.kind, b.kind},         {e.colour, b.colour},         {e.aux, b.aux},
        {e.grace, b.grace}, {e.additive, b.additive}, {e.startSound, b.startSound}, {e.delay, b.delay},
    };
    for (const auto& f : ints) EXPECT_EQ(f[0], f[1]) << "bullet " << i << " field " << (&f - ints);
    const double doubles[][2] = {
        {e.x, b.x},         {e.y, b.y},         {e.angle, b.angle},
        {e.speed, b.speed}, {e.vx, b.vx},       {e.vy, b.vy},
        {e.turn, b.turn},   {e.accel, b.accel}, {e.changeFrom, b.changeFrom},
        {e.changeUntil, b.changeUntil},         {e.extra[0], b.extra[0]},
        {e.extra[1], b.extra[1]},               {e.extra[2], b.extra[2]},
        {e.extra[3], b.extra[3]},
    };
    for (const auto& f : doubles) EXPECT_DOUBLE_EQ(f[0], f[1]) << "bullet " << i << " field " << (&f - doubles);
  }
}

struct TimerCase {
  double offset, interval, factor;
  int frames;
  int volleys;  // over all frames, the timer started at scaledTime 0
  int first;    // volleys of the starting call
};

TEST_F(BossPool, TimersCountVolleysOnScaledTime) {
  const TimerCase cases[] = {
      {1, 1, 1.0, 10, 10, 1},       // due in the starting call, then every frame
      {0, 3, 1.0, 10, 3, 0},        // first volley S - O later
      {6, 3, 1.0, 1, 2, 2},         // O >= 2S: the starting call runs several
      {1, 1, 3.0, 10, 28, 1},       // three volleys a frame at the top fire speed
      {1, 1, 0.333333333, 9, 3, 1}, // one about every third frame at the lowest
      {1, 0, 1.0, 10, 0, 0},        // an interval of 0 never fires
      {1, -2, 1.0, 10, 0, 0},
  };
  for (const TimerCase& c : cases) {
    std::memset(&BossShot, 0, sizeof BossShot);
    TimerStart(BossShot.d1, c.offset);
    int total = 0, first = 0;
    for (int f = 0; f < c.frames; ++f) {
      while (TimerDue(BossShot.d1, c.interval)) ++total;
      if (f == 0) first = total;
      BossShot.scaledTime += c.factor;
    }
    EXPECT_EQ(total, c.volleys) << "O " << c.offset << " S " << c.interval << " x" << c.factor;
    EXPECT_EQ(first, c.first) << "O " << c.offset << " S " << c.interval;
  }
}

struct ClockCase {
  int fireLevel;
  double gameSpeed;
  int frames;
  double scaledTime, time, phase;
  int tick;
};

// Levels come from save.dat: one outside 0..18 counts as the nearest end.
TEST_F(BossPool, AttackClockWrapsByItsPeriodOnTheClampedFireLevel) {
  FillLevelFactor();
  const ClockCase cases[] = {
      {9, 1.0, 250, 250, 250, 10, 1},
      {18, 1.0, 10, 30, 10, 10, 0},
      {40, 1.0, 10, 30, 10, 10, 0},
      {-5, 0.5, 10, 10 * 0.5 * 0.333333333, 5, 5, 0},
      {9, 0.5, 481, 240.5, 240.5, 0.5, 1},
  };
  for (const ClockCase& c : cases) {
    std::memset(&BossShot, 0, sizeof BossShot);
    FireSpeedLevel = c.fireLevel;
    GameSpeed = c.gameSpeed;
    for (int f = 0; f < c.frames; ++f) {
      BossShot.period = 240;
      AdvanceAttackClock();
    }
    EXPECT_NEAR(BossShot.scaledTime, c.scaledTime, 1e-9) << c.fireLevel;
    EXPECT_EQ(BossShot.time, c.time) << c.fireLevel;
    EXPECT_EQ(BossShot.phase, c.phase) << c.fireLevel;
    EXPECT_EQ(BossShot.tick, c.tick) << c.fireLevel;
  }
  FireSpeedLevel = 9;
  GameSpeed = 1.0;
}

TEST_F(BossPool, BulletsMoveOnTheClampedBulletLevelAndTimeRunsOut) {
  FillLevelFactor();
  FillBulletKinds();
  Boss.hp = 50;
  Boss.timeLeft = 1;
  BulletSpeedLevel = 99;
  Bullet& b = BossShot.bullets[3];
  b.flag = 2;
  b.x = 300;
  b.y = 200;
  b.speed = 1;
  BossShotUpdate();
  EXPECT_EQ(b.x, 303);
  EXPECT_EQ(Boss.timeLeft, 0);
  EXPECT_EQ(Boss.hp, 50);  // exactly 0 left is a time-out, not a kill
  BossShotUpdate();
  EXPECT_EQ(Boss.hp, 0);
  BulletSpeedLevel = 9;
}

TEST_F(BossPool, PatternTableHasEveryNamedEntryAndOneEmptyShared) {
  const int unnamed[] = {21, 22, 23, 36, 37, 38, 45, 46, 47, 48, 49};
  for (int k = 0; k < kBossPatternCount; ++k) {
    bool empty = false;
    for (int u : unnamed) empty |= u == k;
    EXPECT_EQ(BossPatterns[k] == BossPatternNone, empty) << "entry " << k;
  }
  // Numbers outside the table run the empty entry instead of reading past it.
  BossShot.period = 0;
  RunBossPattern(-1);
  RunBossPattern(kBossPatternCount);
  EXPECT_EQ(BossShot.period, 0);
}

}  // namespace
