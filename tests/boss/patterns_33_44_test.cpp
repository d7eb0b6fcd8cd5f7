// The stage-0 boss's falling veils and its three last attacks, and the stage-42
// boss's aimed double spirals.
#include <algorithm>

#include "boss/pattern_frames.h"

namespace {

// ---- Falling veils (33, 34, 35)

struct VeilCase {
  int entry, interval, half;
  double q, r, swing, startAngle;
};
const VeilCase kVeils[] = {{33, 80, 3, 40, 3, 1.75, 40 * kPi / 120},
                           {34, 60, 7, 30, 7, 1.6, 0},
                           {35, 60, 10, 30, 10, 1.45, 0}};

TEST_F(PatternFrames, VeilMarkersAppearNearTheUpperCornersAndFansRiseFromTheBoss) {
  for (const VeilCase& c : kVeils) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    EXPECT_EQ(Call(), 0);  // the fans' timer is first due at 2
    const double a = c.startAngle;
    EXPECT_EQ(BossMarker[0].flag, 1);
    EXPECT_EQ(BossMarker[1].flag, 1);
    EXPECT_EQ(BossMarker[0].alpha, 0);
    EXPECT_EQ(BossMarker[0].angle, a);
    EXPECT_NEAR(BossMarker[0].x, std::cos(a / 1.3) * 20 + 210, kTol);
    EXPECT_NEAR(BossMarker[0].y, std::sin(a) * 12 + 50, kTol);
    EXPECT_NEAR(BossMarker[1].x, std::cos(a / 1.7) * 20 + 430, kTol);
    EXPECT_NEAR(BossMarker[1].y, std::sin(a) * 12 + 50, kTol);
    Rest();
    EXPECT_EQ(Frames(2), (std::vector<int>{0, 14}));
    const double o = std::sin(2 * kPi / 180) * kPi / c.swing;
    for (int i = 0; i < 14; ++i) {
      const Bullet& b = B(i);
      const double centre = i < 7 ? 3 * kPi / 2 + o : 3 * kPi / 2 - o;
      const double ai = centre - kPi / 4 + kPi / 2 * (i % 7) / 6;
      EXPECT_NEAR(b.angle, ai, kTol);
      EXPECT_EQ(b.kind, 6);
      EXPECT_EQ(b.colour, 0);
      EXPECT_EQ(b.additive, 1);
      EXPECT_EQ(b.speed, 4);
    }
    RunToPhase(60);
    EXPECT_EQ(BossMarker[0].alpha, 59 * 255 / 120);  // set by the call at 59
  }
}

// The veil's timer is due when it starts at 120, but veils come only after 120: the
// first in the next call, the next one V later.
TEST_F(PatternFrames, VeilsComeAfterOneTwentyAndEveryVFrames) {
  for (const VeilCase& c : kVeils) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    RunToPhase(120);
    std::vector<int> veils;
    for (int t = 120; t < 120 + 2 * c.interval + 5; ++t) {
      Call();
      int made = 0;
      for (int s : Fresh()) made += B(s).kind == 0;
      if (made > 0) {
        veils.push_back(t);
        EXPECT_EQ(made, 2 * (2 * c.half + 1));
      }
      if (t == 121) {
        const std::vector<int> fresh = Fresh();
        ASSERT_EQ(fresh.size(), static_cast<size_t>(2 * (2 * c.half + 1)));
        for (int n = 0; n <= 2 * c.half; ++n) {
          const Bullet& m0 = B(fresh[n]);
          const Bullet& m1 = B(fresh[2 * c.half + 1 + n]);
          EXPECT_EQ(m0.aux, c.half - n);
          EXPECT_EQ(m1.aux, n - c.half);
          EXPECT_EQ(m0.colour, 7);
          EXPECT_EQ(m1.colour, 8);
          EXPECT_EQ(m0.x, BossMarker[0].x);
          EXPECT_EQ(m1.y, BossMarker[1].y);
          EXPECT_EQ(m0.flag, 1);
          EXPECT_EQ(m0.speed, 0);
          EXPECT_EQ(m0.delay, 10);
          EXPECT_EQ(m0.startSound, 30);
        }
        EXPECT_EQ(BossShot.i1, 2 * (2 * c.half + 1));
      }
      Rest();
    }
    EXPECT_EQ(veils, (std::vector<int>{121, 120 + c.interval, 120 + 2 * c.interval}));
  }
}

// After 120 the rule writes every slot of the pool, free ones included. (At 138 no
// fan is made after the rule.)
TEST_F(PatternFrames, VeilRuleReachesEverySlot) {
  for (const VeilCase& c : kVeils) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    RunToPhase(138);
    BossShot.bullets[4321] = Bullet{};
    BossShot.bullets[4321].aux = 2;   // a free slot with an old value
    BossShot.bullets[4322].vx = 5;
    Call();
    const int h = 138 % c.interval;
    int wrong = 0;
    for (const Bullet& b : BossShot.bullets)
      wrong += b.vy != h / c.q || b.vx != -h * b.aux / (c.q * c.r);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(B(4321).vx, -h * 2 / (c.q * c.r));
    EXPECT_EQ(B(4322).vx, -0.0);
  }
}

// ---- The last attack, Easy (39)

TEST_F(PatternFrames, LastEasyMarkersFlankTheBossAndFanAtThePlayer) {
  Start(39);
  EXPECT_EQ(Call(), 0);
  EXPECT_EQ(BossMarker[0].flag, 1);
  EXPECT_EQ(BossMarker[0].x, 270);
  EXPECT_EQ(BossMarker[1].x, 370);
  EXPECT_EQ(BossMarker[1].y, 100);
  Rest();
  EXPECT_EQ(Call(), 8);
  const std::vector<int> fresh = Fresh();
  const double spread = std::sin(kPi / 120) * kPi / 3 + kPi / 2;
  for (int m = 0; m < 2; ++m) {
    const BossMarkerRecord& k = BossMarker[m];
    const double aim = std::atan2(Ch.y - k.y, Ch.x - k.x);
    for (int i = 0; i < 4; ++i) {
      const Bullet& b = B(fresh[4 * m + i]);
      EXPECT_NEAR(b.angle, aim - spread / 2 + spread * i / 3, kTol);
      EXPECT_EQ(b.kind, 0);
      EXPECT_EQ(b.colour, 4);
      EXPECT_EQ(b.speed, 4);
      EXPECT_EQ(b.additive, 1);
    }
  }
}

// Rings on even cycles and curved shots on odd ones grow with the health taken and
// with the cycle.
TEST_F(PatternFrames, LastEasyCountsGrowWithLostHealthAndCycles) {
  struct Case {
    double lost;
    int tick;
    int ring;    // bullets of the ring at phase 60 (even ticks)
    int curved;  // curved shots over phases 40..60 (odd ticks)
  };
  const Case cases[] = {
      {0, 0, 7, 0},   {0.5, 0, 15, 0},  {0, 2, 11, 0},  {0, 1, 0, 4},
      {0.5, 1, 0, 7}, {0.8, 1, 0, 10}, {0, 9, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lost << " " << c.tick);
    Start(39);
    BossShot.tick = c.tick;
    Boss.hp = Boss.hpMax * (1 - c.lost);
    RunToPhase(60);
    Call();
    std::vector<int> ring;
    for (int s : Fresh(true))
      if (B(s).kind == 3) ring.push_back(s);
    ASSERT_EQ(ring.size(), static_cast<size_t>(c.ring));
    for (size_t i = 1; i < ring.size(); ++i)
      EXPECT_NEAR(B(ring[i]).angle - B(ring[i - 1]).angle, 2 * kPi / c.ring, 1e-12);
    if (!ring.empty()) {
      EXPECT_EQ(B(ring[0]).startSound, 32);
      EXPECT_EQ(B(ring[0]).accel, 0.05);
      EXPECT_EQ(B(ring[0]).speed, 1.5);
    }
    int curved = 0;
    for (const CurvedLaserRecord& k : CurvedLaser) curved += k.state > 0;
    EXPECT_EQ(curved, c.curved);
  }
}

// ---- The last attack, Normal (40)

TEST_F(PatternFrames, LastNormalSheavesBowOutAndMeetAtTheirEnds) {
  Start(40);
  EXPECT_EQ(Call(), 16);  // n + 8 per side at full health in the first cycle
  EXPECT_EQ(BossShot.i1, 16);
  EXPECT_EQ(SeFlag[51], 1);
  const double e = 140.0 / 5;  // a fifth of the boss's distance from the field's centre
  for (int s = 0; s < 16; ++s) {
    SCOPED_TRACE(s);
    const CurvedLaserRecord& c = CurvedLaser[s];
    const int side = s / 8, j = s % 8;
    const double v = kPi / 2 + side * kPi;
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.mode, 1);
    EXPECT_EQ(c.colour, s % 12);
    EXPECT_EQ(c.halfWidth, 6);
    EXPECT_EQ(c.pathFrames, 19);
    EXPECT_EQ(c.p0x, 320);
    EXPECT_NEAR(c.p3x, 320 + e * std::cos(v), 1e-12);
    EXPECT_NEAR(c.p3y, 100 + e * std::sin(v), 1e-12);
    const double b = v + j * (4 * kPi / 5) / 7 - 2 * kPi / 5;
    EXPECT_NEAR(c.p1x, 320 + e / 2 * std::cos(b), 1e-12);
    EXPECT_NEAR(c.p1y, 100 + e / 2 * std::sin(b), 1e-12);
    EXPECT_NEAR(c.p2x, c.p3x + e / 2 * std::cos(2 * v + kPi - b), 1e-12);
    EXPECT_NEAR(c.p2y, c.p3y + e / 2 * std::sin(2 * v + kPi - b), 1e-12);
    EXPECT_EQ(c.trailX[0], 320);
    EXPECT_EQ(c.trailY[63], 100);
  }
  EXPECT_EQ(CurvedLaser[16].state, 0);
}

// The sheaves drop a bullet from every head at phase 5, across their direction of
// travel; they leave their curves on the 21st update (age 20 is past 2 x 19 half-steps).
TEST_F(PatternFrames, LastNormalHeadsDropBulletsAndLeaveTheirCurves) {
  Start(40);
  Frame();
  RunToPhase(5);
  Call();
  const std::vector<int> fresh = Fresh();
  ASSERT_EQ(fresh.size(), 16u);
  for (int k = 0; k < 16; ++k) {
    const CurvedLaserRecord& c = CurvedLaser[k];
    const Bullet& b = B(fresh[k]);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_NEAR(b.angle, std::atan2(c.y - c.trailY[0], c.x - c.trailX[0]) - kPi / 2, kTol);
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.colour, 2);
    EXPECT_EQ(b.delay, 45);
    EXPECT_EQ(b.startSound, 32);
    EXPECT_EQ(b.accel, 1.0 / 60);
    EXPECT_EQ(b.changeUntil, 150);
  }
  Rest();
  RunToPhase(20);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(CurvedLaser[k].mode, 1);
  Frame();
  for (int k = 0; k < 16; ++k) EXPECT_EQ(CurvedLaser[k].mode, 2);
}

TEST_F(PatternFrames, LastNormalSheavesGrowWithLostHealth) {
  Start(40);
  Boss.hp = 500;  // n = trunc(0.5 x 7) = 3
  EXPECT_EQ(Call(), 2 * (3 + 8));
}

// ---- The last attack, Hard (41)

TEST_F(PatternFrames, LastHardFirstClaimsFanOutAroundTheTarget) {
  Start(41);
  EXPECT_EQ(Call(), 7);  // j = -3 .. 3; the empty middle claim is counted
  EXPECT_EQ(SeFlag[51], 1);
  // The middle claim left its record free, so j = 1 took the same slot: slots 0..5
  // hold j = -3, -2, -1, 1, 2, 3 with k = 0, 1, 2, 4, 5, 6.
  const double offsets[6] = {-1, -2 * 0.7 / 3 - 0.3, -0.7 / 3 - 0.3,
                             0.7 / 3 + 0.3, 2 * 0.7 / 3 + 0.3, 1};
  const int colours[6] = {0, 12, 0, 0, 12, 0};
  for (int s = 0; s < 6; ++s) {
    SCOPED_TRACE(s);
    const CurvedLaserRecord& c = CurvedLaser[s];
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.mode, 0);
    EXPECT_EQ(c.keep, 1);
    EXPECT_EQ(c.steer, 1);
    EXPECT_EQ(c.speed, 4);
    EXPECT_EQ(c.halfWidth, 6);
    EXPECT_EQ(c.colour, colours[s]);
    EXPECT_EQ(c.x, 320);
    EXPECT_EQ(c.trailY[40], 100);
    EXPECT_NEAR(c.angle, kPi / 2 + offsets[s] * kPi / 2, 1e-12);
  }
  EXPECT_EQ(CurvedLaser[6].state, 0);
}

// Past phase 90 the bend changes side; a head within 20 of the target stops steering
// and flies straight on.
TEST_F(PatternFrames, LastHardSteeringBendsBackAfterNinetyAndStopsAtTheTarget) {
  Start(41);
  Call();  // the target is the player at (320, 400)
  Rest();
  CurvedLaser[0].x = 100;
  CurvedLaser[0].y = 400;  // far to the left of the target
  CurvedLaser[5].x = 330;
  CurvedLaser[5].y = 410;  // within 20
  CurvedLaser[2].steer = 0;
  CurvedLaser[2].angle = 1.25;
  BossShot.phase = 135;
  Call();
  EXPECT_NEAR(CurvedLaser[0].angle, 0 + (-1) * (kPi / 2) * (90 - 135) / 90.0, 1e-12);
  EXPECT_NEAR(CurvedLaser[5].angle, std::atan2(-10, -10) + 1 * (kPi / 2) * -0.5, 1e-12);
  EXPECT_EQ(CurvedLaser[5].steer, 0);
  EXPECT_EQ(CurvedLaser[0].steer, 1);
  EXPECT_EQ(CurvedLaser[2].angle, 1.25);
}

// A volley fires from the trail point nearest the target (every fourth point; ties to
// the lowest index) when it is closer than 30; g = i1 sets each fan's make.
TEST_F(PatternFrames, LastHardTrailsFireWhereTheyPassTheTarget) {
  Start(41);
  Call();  // target (320, 400); d1 due next at scaledTime 3
  Rest();
  ClearLasers();
  Ch.x = 400;  // the fans aim from the target to the player: angle 0
  auto trail = [](int s, double far) {
    CurvedLaserRecord& c = CurvedLaser[s];
    c.state = 2;
    c.x = c.y = 1000;
    for (int i = 0; i < kTrailPoints; ++i) {
      c.trailX[i] = 1000;
      c.trailY[i] = 1000;
    }
    c.trailX[4] = 320 - far;  // points 4 and 8 equally near
    c.trailY[4] = 400;
    c.trailX[8] = 320 + far;
    c.trailY[8] = 400;
    c.trailX[5] = 320;  // nearer, but only every fourth point is looked at
    c.trailY[5] = 400;
  };
  trail(3, 10);
  trail(7, 29.9);
  trail(9, 30);  // not closer than 30
  CurvedLaser[10] = CurvedLaser[3];
  CurvedLaser[10].state = 1;  // harmless lasers do not fire
  BossShot.phase = 135;
  BossShot.scaledTime = 3;
  EXPECT_EQ(Call(), 4 + 3);
  EXPECT_EQ(BossShot.i1, 2);
  // g = 1: policy 2, kind 5, four bullets, radius -10 around the point.
  const double spread1 = 0.38785094135818515 + kPi / 2;
  for (int i = 0; i < 4; ++i) {
    const Bullet& b = B(kBossBullets - 1 - i);
    const double a = -spread1 / 2 + spread1 * i / 3;
    EXPECT_NEAR(b.angle, a, kTol);
    EXPECT_NEAR(b.x, 310 - 10 * std::cos(a), 1e-9);
    EXPECT_NEAR(b.y, 400 - 10 * std::sin(a), 1e-9);
    EXPECT_EQ(b.kind, 5);
    EXPECT_EQ(b.delay, 15);
    EXPECT_NEAR(b.speed, 0.8, 1e-15);
    EXPECT_EQ(b.startSound, 33);
    EXPECT_EQ(b.grace, 30);
    EXPECT_EQ(b.accel, 1.0 / 120);
    EXPECT_EQ(b.changeUntil, 120);
  }
  // g = 2: policy 0, kind 0, three bullets, radius -4, speed 0.9.
  for (int i = 0; i < 3; ++i) {
    const Bullet& b = B(i);
    EXPECT_EQ(b.kind, 0);
    EXPECT_EQ(b.delay, 16);
    EXPECT_NEAR(b.speed, 0.9, 1e-15);
    const double a = -(2 * 0.38785094135818515 + kPi / 2) / 2 +
                     (2 * 0.38785094135818515 + kPi / 2) * i / 2;
    EXPECT_NEAR(b.x, 320 - 29.9 - 4 * std::cos(a), 1e-9);
  }
}

// ---- Aimed double spirals (42, 43, 44)

struct SpiralCase {
  int entry, count;
  double spread;
};
const SpiralCase kDoubles[] = {{42, 2, kPi}, {43, 3, 4 * kPi / 3}, {44, 5, 8 * kPi / 5}};

TEST_F(PatternFrames, DoubleSpiralsOpenTowardThePlayerAndWindBackOnOddCycles) {
  for (const SpiralCase& c : kDoubles) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    Ch.x = 420;
    EXPECT_EQ(Call(), c.count);
    EXPECT_EQ(BossShot.period, 180);
    const double aim = std::atan2(300, 100);
    for (int i = 0; i < c.count; ++i) {
      const Bullet& b = B(kBossBullets - 1 - i);
      const double a = aim - c.spread / 2 + c.spread * i / (c.count - 1);
      EXPECT_NEAR(b.angle, a, kTol);
      EXPECT_NEAR(b.x, 320 + 25 * std::cos(a), 1e-9);
      EXPECT_NEAR(b.y, 100 + 25 * std::sin(a), 1e-9);
      EXPECT_EQ(b.kind, 2);
      EXPECT_EQ(b.colour, 12);
      EXPECT_EQ(b.startSound, 31);
      EXPECT_EQ(b.delay, 10);
      EXPECT_EQ(b.speed, 5);
    }
    Rest();
    for (int tick = 0; tick < 2; ++tick) {
      RunToPhase(10);
      ASSERT_EQ(BossShot.tick, tick);
      const double centre = Aim() + (tick == 0 ? 1 : -1) * 10 * 2 * kPi / 140;
      Call();
      const std::vector<int> fresh = Fresh(true);
      ASSERT_EQ(fresh.size(), static_cast<size_t>(c.count));
      EXPECT_NEAR(B(fresh[0]).angle, centre - c.spread / 2, 1e-9);
      Rest();
      RunToPhase(11);
    }
  }
}

// The Hard version starts its timer anew at every cycle's start; the others carry it.
TEST_F(PatternFrames, DoubleSpiralsHardRestartsItsTimerEachCycle) {
  for (const SpiralCase& c : kDoubles) {
    SCOPED_TRACE(c.entry);
    Start(c.entry);
    BossShot.tick = 1;
    BossShot.time = BossShot.scaledTime = 180;
    BossShot.d1 = 179.5;
    EXPECT_EQ(Call(), c.entry == 44 ? c.count : 0);
  }
}

}  // namespace
