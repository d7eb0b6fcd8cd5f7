// The shrinking rings of the stage-42 boss's second attack: where they are laid, how
// they brake, stop and turn, and the falling column.
#include "attack_fixture.h"

namespace {

struct RingCase {
  int entry;
  int kind;
  double radius;  // half-height of the ellipse at its smallest
};
const RingCase kRingCases[] = {{3, 4, 20}, {4, 3, 10}};

class ShrinkingRings : public AttackFixture, public ::testing::WithParamInterface<RingCase> {};

TEST_P(ShrinkingRings, FirstCallLaysARingBulletAndAFallingOne) {
  const RingCase& c = GetParam();
  Call(c.entry);
  ASSERT_EQ(Slots(), (std::vector<int>{0, kBossBullets - 1}));
  const Bullet& r = BossShot.bullets[0];
  const double a = 160.0 / 3 + c.radius;
  const double d = 10 * kPi / a;  // the clock starts 10 units into the ellipse
  EXPECT_DOUBLE_EQ(r.x, 320 + 1.5 * a * std::cos(d));
  EXPECT_DOUBLE_EQ(r.y, 100 + a * std::sin(d));
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.colour, 0);
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.speed, 1.8);
  EXPECT_EQ(r.angle, kPi / 2);
  EXPECT_EQ(r.additive, 1);
  EXPECT_EQ(r.aux, 4);
  EXPECT_EQ(r.delay, 12);
  EXPECT_EQ(r.startSound, 30);
  EXPECT_EQ(r.extra[0], d);  // first of its run: it goes on the way it was placed

  const Bullet& f = BossShot.bullets[kBossBullets - 1];
  EXPECT_EQ(f.kind, 6);
  EXPECT_EQ(f.colour, 7);
  EXPECT_EQ(f.flag, 2);
  EXPECT_EQ(f.speed, 2);
  EXPECT_EQ(f.angle, kPi / 2);
  EXPECT_EQ(f.startSound, -1);
  EXPECT_EQ(f.grace, 200);
  EXPECT_GE(f.x, 162);  // the first strip of six
  EXPECT_LE(f.x, 162 + 316.0 / 6);
  EXPECT_GE(f.y, -54);
  EXPECT_LE(f.y, 6);
  EXPECT_EQ(BossShot.i1, 1);
}

// At the standard bullet speed every ring bullet has stopped before the turn at 215;
// the turn puts each on its kept heading and lets it speed up to 2.
TEST_P(ShrinkingRings, RingsBrakeStopTurnAndSetOff) {
  const RingCase& c = GetParam();
  RunTo(c.entry, 175);
  Frame(c.entry);
  for (int s : Slots(c.kind)) {
    EXPECT_EQ(BossShot.bullets[s].aux, 3) << s;
    EXPECT_EQ(BossShot.bullets[s].accel, -0.05) << s;
  }
  RunTo(c.entry, 215);
  const std::vector<int> ring = Slots(c.kind);
  ASSERT_GT(ring.size(), 20u);
  for (int s : ring) {
    EXPECT_EQ(BossShot.bullets[s].aux, 2) << s;
    EXPECT_EQ(BossShot.bullets[s].speed, 0) << s;
  }
  Call(c.entry);
  EXPECT_EQ(SpellCircle[0].flag, 1);
  EXPECT_EQ(SpellCircle[0].sound, 27);
  EXPECT_EQ(SpellCircle[0].x, Boss.x);
  EXPECT_EQ(SpellCircle[0].y, Boss.y);
  for (int s : ring) {
    const Bullet& b = BossShot.bullets[s];
    EXPECT_EQ(b.aux, 1) << s;
    EXPECT_EQ(b.angle, b.extra[0]) << s;
    EXPECT_EQ(b.accel, 0.03) << s;
  }
  FinishFrame();
  Frames(c.entry, 70);  // 2 / 0.03 units to cruising speed
  for (int s : ring) {
    if (BossShot.bullets[s].flag == 0) continue;
    EXPECT_EQ(BossShot.bullets[s].aux, 0) << s;
    EXPECT_EQ(BossShot.bullets[s].speed, 2) << s;
  }
}

// Slower bullets have not braked to a stop when the window closes: they keep their
// brake, run backwards and never turn.
TEST_P(ShrinkingRings, AtSlowBulletSpeedsTheRingsFlyOnWithoutTurning) {
  const RingCase& c = GetParam();
  BulletSpeedLevel = 8;
  RunTo(c.entry, 260);
  const std::vector<int> ring = Slots(c.kind);
  ASSERT_FALSE(ring.empty());
  for (int s : ring) {
    EXPECT_EQ(BossShot.bullets[s].aux, 3) << s;
    EXPECT_LT(BossShot.bullets[s].speed, 0) << s;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ShrinkingRings, ::testing::ValuesIn(kRingCases),
                         EntryName());

// The run of ten picks the later heading: the third bullet made drops straight down.
// A volley that finds the pool full makes nothing and leaves the run where it was.
TEST_F(AttackFixture, RingRunWaitsOutAFullPool) {
  Frames(3, 8);  // two ring volleys (d1 every 4)
  std::vector<int> ring = Slots(4);
  ASSERT_EQ(ring.size(), 2u);
  std::vector<Bullet> saved(BossShot.bullets, BossShot.bullets + kBossBullets);
  FillPool();
  const int i1 = BossShot.i1;
  Frames(3, 4);  // the ring volley of phase 8 and the falling bullet of 10, both lost
  EXPECT_EQ(BossShot.i1, i1);
  std::copy(saved.begin(), saved.end(), BossShot.bullets);
  Call(3);  // phase 12
  const std::vector<int> made = Fresh();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(BossShot.bullets[made[0]].extra[0], kPi / 2);
}

TEST_F(AttackFixture, MarkerRingsFirstCall) {
  Call(5);
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 4999, 5000, 5001, 5002, kBossBullets - 1}));
  const double mx[2] = {448, 192};
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(BossMarker[m].flag, 1);
    EXPECT_EQ(BossMarker[m].image, 0);
    EXPECT_EQ(BossMarker[m].alpha, 5);
    EXPECT_EQ(BossMarker[m].x, mx[m]);
    EXPECT_EQ(BossMarker[m].y, 76);
    const Bullet& b = BossShot.bullets[m];
    EXPECT_DOUBLE_EQ(b.x, mx[m] + 20 * std::cos(25 * kPi / 20));
    EXPECT_EQ(b.y, 76);
    EXPECT_EQ(b.kind, 4);
    EXPECT_EQ(b.speed, 2.5);
    EXPECT_EQ(b.aux, 4);
    EXPECT_EQ(b.delay, 12);
    EXPECT_EQ(b.extra[0], m * kPi);  // the first 30 of the run go sideways
    EXPECT_EQ(b.extra[2], 2.5);
  }
  // Two chains from each of two points 25 pixels either side of the boss, aimed at
  // the player and kept to turn away from it.
  const int pairs[2][2] = {{5000, 5001}, {4999, 5002}};
  for (int i = 0; i < 2; ++i) {
    const double qx = 320 + 25 * std::cos(i * kPi), qy = 100 + 25 * std::sin(i * kPi);
    const double e = std::atan2(400 - qy, 320 - qx);
    const double spread = 4 * kPi / 18;
    for (int k = 0; k < 2; ++k) {
      const Bullet& b = BossShot.bullets[pairs[i][k]];
      SCOPED_TRACE(pairs[i][k]);
      EXPECT_DOUBLE_EQ(b.angle, e - spread / 2 + spread * k);
      EXPECT_DOUBLE_EQ(b.x, qx);
      EXPECT_DOUBLE_EQ(b.y, qy);
      EXPECT_EQ(b.kind, 2);
      EXPECT_EQ(b.colour, 12);
      EXPECT_EQ(b.startSound, 31);
      EXPECT_EQ(b.aux, 4);
      EXPECT_DOUBLE_EQ(b.extra[0], kPi - e);
      EXPECT_EQ(b.extra[2], 1.5);
    }
  }
  EXPECT_EQ(BossShot.bullets[kBossBullets - 1].kind, 6);
  EXPECT_EQ(BossShot.i2, 1);
}

TEST_F(AttackFixture, MarkerRingsFadeInTheMarkersThenStopAndTurnAtTheirOwnSpeeds) {
  Frames(5, 10);
  EXPECT_EQ(BossMarker[0].alpha, 9 * 13 + 5);
  Frames(5, 11);
  EXPECT_EQ(BossMarker[1].alpha, 255);
  RunTo(5, 210);
  std::vector<int> stopped;
  for (int s : Slots())
    if (BossShot.bullets[s].aux == 2) stopped.push_back(s);
  ASSERT_GT(stopped.size(), 100u);
  Call(5);
  EXPECT_EQ(SpellCircle[0].flag, 1);
  for (int s : stopped) {
    const Bullet& b = BossShot.bullets[s];
    EXPECT_EQ(b.aux, 1) << s;
    EXPECT_EQ(b.angle, b.extra[0]) << s;
    EXPECT_EQ(b.accel, b.extra[2] / 90) << s;
  }
  FinishFrame();
  Frames(5, 140);
  for (int s : stopped) {
    const Bullet& b = BossShot.bullets[s];
    if (b.flag == 0) continue;
    EXPECT_EQ(b.aux, 0) << s;
    EXPECT_EQ(b.speed, b.extra[2]) << s;
  }
}

// Falling bullets visit the six strips in turn, once per call at most.
TEST_F(AttackFixture, FallingColumnWalksTheStrips) {
  std::vector<int> strips;
  for (int frame = 0; frame < 80; ++frame) {
    Call(4);
    for (int s : Fresh())
      if (BossShot.bullets[s].kind == 6)
        strips.push_back(static_cast<int>((BossShot.bullets[s].x - 162) / (316.0 / 6)));
    FinishFrame();
  }
  EXPECT_EQ(strips, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3}));
}

}  // namespace
