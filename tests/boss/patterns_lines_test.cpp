// The bullet lines of the stage-42 boss's fifth attack on Normal and Hard: segments
// laid as still bullets, six turning lasers, and the release from the centre out.
#include "attack_fixture.h"

namespace {

struct LinesCase {
  int entry;
  double release;           // phase of the lasers and the release
  double fixed[4];          // the first fixed segment of an even cycle (phase 100, tick 0)
};
const LinesCase kLinesCases[] = {{13, 190, {241, 16, 241, 464}}, {14, 240, {320, 16, 162, 464}}};

class BulletLines : public AttackFixture, public ::testing::WithParamInterface<LinesCase> {};

// The first segment runs from the top edge near x 241 to the bottom edge near 415;
// its first bullet waits 1/50 of the way along, heading for the centre later.
TEST_P(BulletLines, FirstCallLaysTheFirstPointOfARandomSegment) {
  Call(GetParam().entry);
  ASSERT_EQ(Slots(), std::vector<int>{0});
  const Bullet& b = BossShot.bullets[0];
  EXPECT_DOUBLE_EQ(b.y, 16 + 448 * (0.5 / 25));
  const double run = 448 / std::tan(b.angle);  // X1 - X0
  EXPECT_GE(run, 414.8 - 23.7 - (241 + 47.4) - 1e-9);
  EXPECT_LE(run, 414.8 + 23.7 - (241 - 47.4) + 1e-9);
  const double x0 = b.x - run * (0.5 / 25);
  EXPECT_GE(x0, 241 - 47.4 - 1e-9);
  EXPECT_LE(x0, 241 + 47.4 + 1e-9);
  EXPECT_EQ(b.kind, 2);
  EXPECT_EQ(b.flag, 1);
  EXPECT_EQ(b.speed, 0);
  EXPECT_EQ(b.delay, 30);
  EXPECT_EQ(b.startSound, -1);
  EXPECT_EQ(b.colour, 12);
  EXPECT_EQ(b.aux, 0);
  EXPECT_DOUBLE_EQ(b.extra[2], std::hypot(320 - b.x, 240 - b.y));
  EXPECT_DOUBLE_EQ(b.extra[0], std::atan2(240 - b.y, 320 - b.x));
  EXPECT_EQ(SeFlag[31], 1);
  EXPECT_EQ(BossShot.i1, 1);
  EXPECT_EQ(BossShot.i2, 1);
}

// The fixed segments are of the other colour and their bullets head off square to the
// line, to one side and the other in turn.
TEST_P(BulletLines, FixedSegmentsHeadOffSquareToTheLine) {
  const LinesCase& c = GetParam();
  RunTo(c.entry, 100);
  const double dir = std::atan2(c.fixed[3] - c.fixed[1], c.fixed[2] - c.fixed[0]);
  for (int k = 0; k < 2; ++k) {
    Call(c.entry);
    const std::vector<int> made = Fresh();
    ASSERT_EQ(made.size(), 1u) << k;
    const Bullet& b = BossShot.bullets[made[0]];
    const double s = (k + 0.5) / 25;
    EXPECT_DOUBLE_EQ(b.x, c.fixed[0] + s * (c.fixed[2] - c.fixed[0]));
    EXPECT_DOUBLE_EQ(b.y, c.fixed[1] + s * (c.fixed[3] - c.fixed[1]));
    EXPECT_DOUBLE_EQ(b.angle, dir);
    EXPECT_DOUBLE_EQ(b.extra[0], dir - kPi / 2 + k * kPi);
    EXPECT_EQ(b.colour, 0);
    FinishFrame();
  }
}

// At the release phase the laser pool is emptied and six lasers leave the boss toward
// the bottom centre, fanned to one side on even cycles and turning back.
TEST_P(BulletLines, SixLasersLeaveAtTheReleaseAndTurn) {
  const LinesCase& c = GetParam();
  for (int tick = 0; tick < 2; ++tick) {
    SCOPED_TRACE(tick);
    RunTo(c.entry, c.release, tick);
    Laser[100].state = 2;  // as if left over from before
    Call(c.entry);
    EXPECT_EQ(SeFlag[50], 1);
    EXPECT_EQ(Lasers(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const double a = std::atan2(464 - Boss.y, 320 - Boss.x);
    const double side = tick == 0 ? 1 : -1;
    for (int k = 0; k < 6; ++k) {
      const LaserRecord& l = Laser[k];
      EXPECT_DOUBLE_EQ(l.angle, a + side * k * kPi / 10);
      EXPECT_DOUBLE_EQ(l.turn, -side * kPi / 360);
      EXPECT_EQ(l.state, 2);
      EXPECT_EQ(l.kind, 1);
      EXPECT_EQ(l.colour, 7);
      EXPECT_EQ(l.width, 6);
      EXPECT_EQ(l.length, 64);
      EXPECT_EQ(l.speed, 2.5);
      EXPECT_EQ(l.x, Boss.x);
      EXPECT_EQ(l.y, Boss.y);
    }
    FinishFrame();
    Frame(c.entry);
    Call(c.entry);
    for (int k = 0; k < 6; ++k) {
      if (Laser[k].state > 0) {
        EXPECT_DOUBLE_EQ(Laser[k].turn, -side * kPi / 360 * 0.995 * 0.995);
      }
    }
    FinishFrame();
  }
}

// A bullet sets off once the phase has passed the release by half its distance from
// the centre; the farther out, the harder it accelerates, up to speed 4.
TEST_P(BulletLines, LinesReleaseFromTheCentreOutward) {
  const LinesCase& c = GetParam();
  RunTo(c.entry, c.release + 40);
  Call(c.entry);
  int released = 0, waiting = 0;
  for (int s : Slots(2)) {
    const Bullet& b = BossShot.bullets[s];
    if (b.extra[2] * 0.5 <= 40) {
      ++released;
      EXPECT_GE(b.aux, 2) << s;
      if (b.aux == 2) {
        EXPECT_DOUBLE_EQ(b.accel, 0.015 * b.extra[2] / 548.2335268843 + 0.015);
      }
    } else {
      ++waiting;
      EXPECT_EQ(b.aux, 0) << s;
    }
  }
  EXPECT_GT(released, 0);
  EXPECT_GT(waiting, 0);
  FinishFrame();
  // Speed is held at 4 from the call after it passes 4; bullets near the far corners
  // get there only in the next cycle.
  int capped = 0;
  for (int frame = 0; frame < 400; ++frame) {
    Call(c.entry);
    for (int s : Slots(2)) {
      const Bullet& b = BossShot.bullets[s];
      if (b.aux == 2) {
        EXPECT_LE(b.speed, 4) << s;
      }
      if (b.aux == 3) {
        EXPECT_EQ(b.speed, 4) << s;
        EXPECT_EQ(b.accel, 0) << s;
        ++capped;
      }
    }
    FinishFrame();
  }
  EXPECT_GT(capped, 0);
}

INSTANTIATE_TEST_SUITE_P(Entries, BulletLines, ::testing::ValuesIn(kLinesCases), EntryName());

// A bullet right at the centre has distance 0 and sets off at the release itself;
// one 2 pixels out waits a frame more.
TEST_F(AttackFixture, LineBulletAtTheCentreSetsOffAtTheRelease) {
  BossShot.phase = 190;
  Bullet& centre = BossShot.bullets[3000];
  Bullet& near = BossShot.bullets[3001];
  for (Bullet* b : {&centre, &near}) {
    b->flag = 1;
    b->kind = 2;
    b->x = 320;
    b->y = 240;
    b->extra[0] = 1.25;
  }
  near.y = 242;
  near.extra[2] = 2;
  Call(13);
  EXPECT_EQ(centre.angle, 1.25);
  EXPECT_EQ(centre.aux, 2);
  EXPECT_EQ(centre.accel, 0.015);
  EXPECT_EQ(near.aux, 0);
  BossShot.phase = 191;
  Call(13);
  EXPECT_EQ(near.aux, 2);
}

}  // namespace
