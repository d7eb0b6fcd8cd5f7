// The stage-42 boss's third attack: sprays, curving pairs that slow down low in the
// field, closing pairs, and the warning lines that sweep onto their places and fire.
#include "attack_fixture.h"

namespace {

struct SweepCase {
  int entry;
  std::vector<int> firstCall, secondCall;  // slots filled by the first two calls
  int pairKind;
  int lasersPerSide;
};
const SweepCase kSweepCases[] = {
    {9, {9998, 9999}, {5000}, 0, 4},
    {10, {5000}, {9998, 9999}, 4, 6},
    {11, {5000, 9998, 9999}, {5001}, 3, 8},
};

class SweepingLasers : public AttackFixture, public ::testing::WithParamInterface<SweepCase> {};

// The timers' offsets decide which call fires first: the spray comes from the middle
// of the pool, the curving pairs from its top.
TEST_P(SweepingLasers, FirstCallsFireAsTheirTimersFallDue) {
  const SweepCase& c = GetParam();
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    Call(c.entry);
    const std::vector<int> made = Fresh();
    EXPECT_EQ(made, call == 0 ? c.firstCall : c.secondCall);
    for (int s : made) {
      const Bullet& b = BossShot.bullets[s];
      if (s < kBossBullets / 2 + 100) {
        // Spray bullet i1 falls in sector i1 mod 6 of the half circle facing the
        // player (straight below), blurred by up to pi/12.
        EXPECT_NEAR(b.angle, (BossShot.i1 % 6 + 0.5) * kPi / 6, kPi / 12 + 1e-12);
        EXPECT_EQ(b.x, 320);
        EXPECT_EQ(b.y, 100);
        EXPECT_EQ(b.kind, 1);
        EXPECT_EQ(b.colour, 1);
        EXPECT_EQ(b.speed, 4);
        EXPECT_EQ(b.delay, 10);
        EXPECT_EQ(b.startSound, 30);
      } else {
        const bool first = s == kBossBullets - 1;
        const double l = BossShot.phase * kPi / 200;  // aim - pi/2 is 0
        EXPECT_DOUBLE_EQ(b.angle, l);
        EXPECT_DOUBLE_EQ(b.x, 320 + 25 * std::cos(l));
        EXPECT_DOUBLE_EQ(b.y, 100 + 25 * std::sin(l));
        EXPECT_EQ(b.speed, first ? 4 : 8);
        EXPECT_EQ(b.extra[2], b.speed);
        EXPECT_EQ(b.delay, first ? 6 : 12);
        EXPECT_EQ(b.kind, 6);
        EXPECT_EQ(b.aux, 1);
      }
    }
    FinishFrame();
  }
}

// 2n warning lines, n growing by one each cycle, sweep onto places spread evenly over
// the half circle facing the player, widen, fire, narrow and go.
TEST_P(SweepingLasers, WarningLinesSweepFireAndGo) {
  const SweepCase& c = GetParam();
  RunTo(c.entry, 30);
  const double px = Boss.x, py = Boss.y, aim = Aim();
  Call(c.entry);
  EXPECT_EQ(SeFlag[41], 1);
  const int n = c.lasersPerSide;
  std::vector<int> lasers = Lasers();
  ASSERT_EQ(static_cast<int>(lasers.size()), 2 * n);
  std::vector<double> place;
  for (int k = 0; k < 2 * n; ++k) {
    const int s = k / n, j = k % n;
    const double b = aim - kPi / 2 + (s + 2 * j) * kPi / (2 * n - 1);
    const double d = s == 0 ? kPi / 5 : -kPi / 5;
    const LaserRecord& l = Laser[lasers[k]];
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(l.angle, b - d);
    EXPECT_DOUBLE_EQ(l.x, px + 60 * std::cos(b - d));
    EXPECT_EQ(l.state, 1);
    EXPECT_EQ(l.kind, 2);
    EXPECT_EQ(l.colour, 7);
    EXPECT_EQ(l.keep, 1);
    EXPECT_EQ(l.width, 2);
    EXPECT_EQ(l.length, 512);
    EXPECT_EQ(l.sweepFrames, 70);
    EXPECT_EQ(l.sweepSwing, d);
    place.push_back(b);
  }
  FinishFrame();
  Frames(c.entry, 70);  // 71 sweep steps in all
  for (int k = 0; k < 2 * n; ++k) {
    const LaserRecord& l = Laser[lasers[k]];
    EXPECT_NEAR(l.angle, place[k], 1e-9) << k;
    EXPECT_NEAR(l.x, px + 60 * std::cos(place[k]), 1e-9) << k;
    EXPECT_NEAR(l.y, py + 60 * std::sin(place[k]), 1e-9) << k;
    EXPECT_EQ(l.sweeping, 0) << k;
  }
  RunTo(c.entry, 115);
  Call(c.entry);
  for (int s : lasers) EXPECT_EQ(Laser[s].width, 4.5);
  FinishFrame();
  RunTo(c.entry, 120);
  Call(c.entry);
  EXPECT_EQ(SeFlag[50], 1);
  for (int s : lasers) {
    EXPECT_EQ(Laser[s].state, 2);
    EXPECT_EQ(Laser[s].width, 7);
  }
  FinishFrame();
  RunTo(c.entry, 215);
  Call(c.entry);
  for (int s : lasers) EXPECT_EQ(Laser[s].width, 3.5);
  FinishFrame();
  RunTo(c.entry, 230);
  Call(c.entry);
  EXPECT_TRUE(Lasers().empty());
  FinishFrame();
  RunTo(c.entry, 30, 1);
  Call(c.entry);
  EXPECT_EQ(static_cast<int>(Lasers().size()), 2 * (n + 1));
}

TEST_P(SweepingLasers, ClosingPairsOpenFromEitherSideOfTheBoss) {
  const SweepCase& c = GetParam();
  RunTo(c.entry, 145);
  Call(c.entry);
  std::vector<int> pair;
  for (int s : Fresh())
    if (BossShot.bullets[s].colour == 11) pair.push_back(s);
  ASSERT_EQ(pair, (std::vector<int>{0, 1}));
  for (int i = 0; i < 2; ++i) {
    const Bullet& b = BossShot.bullets[i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(b.x, Boss.x + (i == 0 ? 40 : -40), 1e-9);
    EXPECT_NEAR(b.y, Boss.y, 1e-9);
    EXPECT_DOUBLE_EQ(b.angle, std::atan2(Ch.y - b.y, Ch.x - b.x));
    EXPECT_EQ(b.kind, c.pairKind);
    EXPECT_EQ(b.speed, 2);
    EXPECT_EQ(b.delay, 20);
    EXPECT_EQ(b.additive, 1);
  }
  FinishFrame();
  RunTo(c.entry, 150);
  Call(c.entry);
  for (int s : Fresh())
    if (BossShot.bullets[s].colour == 11) {
      EXPECT_DOUBLE_EQ(BossShot.bullets[s].speed, 3);
      EXPECT_NEAR(std::abs(BossShot.bullets[s].y - Boss.y), 40 * std::sin(kPi / 4), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, SweepingLasers, ::testing::ValuesIn(kSweepCases),
                         EntryName());

// Below y 344 the curving pairs lose 0.4 of speed per pixel, to no less than 1.5.
TEST_F(AttackFixture, CurvingPairsSlowDownLowInTheField) {
  struct {
    double y, launch, want;
  } cases[] = {{300, 7, 5}, {344, 7, 5}, {354, 7, 3}, {400, 4, 1.5}};
  for (const auto& c : cases) {
    Bullet& b = BossShot.bullets[7000];
    b = Bullet{};
    b.flag = 2;
    b.kind = 6;
    b.aux = 1;
    b.x = 240;
    b.y = c.y;
    b.speed = 5;
    b.extra[2] = c.launch;
    Call(9);
    EXPECT_DOUBLE_EQ(b.speed, c.want) << c.y;
  }
}

}  // namespace
