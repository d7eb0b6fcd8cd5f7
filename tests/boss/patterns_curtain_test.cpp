// The falling curtain of the stage-42 boss's fifth attack on Easy.
#include <algorithm>

#include "attack_fixture.h"

namespace {

constexpr int kCurtain = 12;

TEST_F(AttackFixture, CurtainFirstCallsLayTheRowAndAimTheSweep) {
  Call(kCurtain);
  ASSERT_EQ(Slots(), std::vector<int>{0});
  const Bullet& r = BossShot.bullets[0];
  EXPECT_DOUBLE_EQ(r.x, 157 + 326 * (0.5 / 40));
  EXPECT_DOUBLE_EQ(r.y, 50 + 50 * (0.5 / 40));
  EXPECT_EQ(r.kind, 4);
  EXPECT_EQ(r.colour, 12);
  EXPECT_EQ(r.vy, 2);
  EXPECT_EQ(r.speed, 0);
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.additive, 1);
  EXPECT_EQ(r.delay, 20);
  EXPECT_EQ(r.startSound, 30);
  FinishFrame();
  Frame(kCurtain);
  Call(kCurtain);  // phase 2: the first chain of the sweep, every 3 units
  std::vector<int> made = Fresh();
  ASSERT_EQ(made.size(), 2u);
  const Bullet& c = BossShot.bullets[made[1]];
  EXPECT_EQ(made[1], 5000);
  EXPECT_DOUBLE_EQ(c.angle, kPi / 2 + (2 - 15) * kPi / 60);
  EXPECT_EQ(c.kind, 2);
  EXPECT_EQ(c.colour, 12);
  EXPECT_EQ(c.speed, 2.5);
  EXPECT_EQ(c.delay, 10);
  EXPECT_EQ(c.startSound, 31);
}

// Whatever the fire speed, a row fills its 40 frames and leaves 25 pixels free on
// either side of the boss.
TEST_F(AttackFixture, CurtainRowFillsItsWindowAndLeavesAGapAtEveryFireSpeed) {
  for (int level : {0, 9, 18}) {
    SCOPED_TRACE(level);
    SetUp();
    FireSpeedLevel = level;
    const double points = 40 * LevelFactor[level];
    const double step = 326 / points;
    std::vector<double> xs;
    for (int frame = 0; frame < 40; ++frame) {
      Call(kCurtain);
      for (int s : Fresh())
        if (BossShot.bullets[s].kind == 4) xs.push_back(BossShot.bullets[s].x);
      FinishFrame();
    }
    EXPECT_NEAR(BossShot.i2, points, 2.5);
    std::sort(xs.begin(), xs.end());
    ASSERT_FALSE(xs.empty());
    EXPECT_LT(xs.front(), 157 + step);
    EXPECT_GT(xs.back(), 483 - 3 * step);
    double left = 0, right = 1000;
    for (double x : xs) {
      EXPECT_GT(std::abs(x - 320), 25) << x;
      if (x < 320) left = std::max(left, x);
      if (x > 320) right = std::min(right, x);
    }
    EXPECT_GT(left, 295 - step - 1e-9);
    EXPECT_LT(right, 345 + step + 1e-9);
    Frame(kCurtain);  // phase 40: the window has closed
    for (int s : Fresh()) EXPECT_NE(BossShot.bullets[s].kind, 4);
  }
}

// Rows alternate their direction, and every third row is of the other colour with a
// slightly varied fall.
TEST_F(AttackFixture, CurtainRowsAlternateAndEveryThirdIsDark) {
  RunTo(kCurtain, 60);
  Call(kCurtain);
  ASSERT_FALSE(Fresh().empty());
  const Bullet& back = BossShot.bullets[Fresh()[0]];
  EXPECT_DOUBLE_EQ(back.x, 483 - 326 * (0.5 / 40));
  EXPECT_EQ(back.colour, 12);
  FinishFrame();
  RunTo(kCurtain, 0, 1);
  Call(kCurtain);
  int rows = 0;
  for (int s : Fresh()) {
    const Bullet& b = BossShot.bullets[s];
    if (b.kind != 4) continue;
    ++rows;
    EXPECT_EQ(b.colour, 9);
    EXPECT_GE(b.vy, 1.9);
    EXPECT_LE(b.vy, 2.1);
  }
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(BossShot.i3, 3);
}

// The fountain first comes at scaledTime 120: 24 drops thrown up and sideways that
// then fall faster and faster, to 3 at most, pointing along their fall.
TEST_F(AttackFixture, CurtainFountainThrowsDropsThatFall) {
  RunTo(kCurtain, 0, 1);
  Call(kCurtain);
  std::vector<int> drops;
  for (int s : Fresh())
    if (BossShot.bullets[s].kind == 6) drops.push_back(s);
  ASSERT_EQ(drops.size(), 24u);
  EXPECT_EQ(drops.front(), kBossBullets - 24);
  for (int i = 0; i < 24; ++i) {
    const Bullet& b = BossShot.bullets[kBossBullets - 1 - i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::acos(b.vx / 1.4), i * kPi / 24, kPi / 48 + 1e-9);
    EXPECT_EQ(b.vy, -1.5);
    EXPECT_EQ(b.aux, 1);
    EXPECT_EQ(b.grace, 90);
    EXPECT_EQ(b.delay, 10);
    EXPECT_EQ(b.speed, 0);
    EXPECT_EQ(b.x, Boss.x);
  }
  FinishFrame();
  Frames(kCurtain, 19);  // ten calls after the drops start moving
  for (int s : drops) {
    const Bullet& b = BossShot.bullets[s];
    EXPECT_NEAR(b.vy, -1.5 + 10 * 0.04, 1e-9) << s;
    EXPECT_DOUBLE_EQ(b.angle, std::atan2(b.vy, b.vx)) << s;
  }
  Frames(kCurtain, 120);
  for (int s : drops) {
    if (BossShot.bullets[s].flag > 0) {
      EXPECT_NEAR(BossShot.bullets[s].vy, -1.5 + 113 * 0.04, 1e-9) << s;
    }
  }
}

// The aimed rings fire only while the player is level with the boss or above it; the
// volleys owed since the row began all come at once.
TEST_F(AttackFixture, CurtainRingsComeWhenThePlayerRisesLevelWithTheBoss) {
  Frames(kCurtain, 20);
  EXPECT_TRUE(Slots(3).empty());
  Ch.y = 90;
  Call(kCurtain);
  std::vector<int> rings;
  for (int s : Fresh())
    if (BossShot.bullets[s].kind == 3) rings.push_back(s);
  EXPECT_EQ(rings.size(), 21u);
  for (int s : rings) {
    const Bullet& b = BossShot.bullets[s];
    EXPECT_NEAR(b.angle, Aim(), kPi / 10 + 1e-12);
    EXPECT_EQ(b.speed, 6);
    EXPECT_EQ(b.delay, 5);
    EXPECT_EQ(b.additive, 1);
  }
  FinishFrame();
  Call(kCurtain);
  rings.clear();
  for (int s : Fresh())
    if (BossShot.bullets[s].kind == 3) rings.push_back(s);
  EXPECT_EQ(rings.size(), 1u);
}

}  // namespace
