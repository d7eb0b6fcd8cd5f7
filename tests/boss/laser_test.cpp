// Straight lasers: sweep, motion, corners and the leaving rule; curved lasers: the
// trail, the curve and the free flight after it.
#include <cmath>

#include "boss/pattern_kit.h"
#include "boss_fixture.h"
#include "core/geometry.h"
#include "collision/hits.h"

namespace {

using Lasers = BossFixture;

LaserRecord& LiveLaser(int slot, double x, double y, double angle, double length) {
  LaserRecord& l = Laser[slot];
  l = LaserRecord{};
  l.state = 2;
  l.kind = 2;
  l.width = 7;
  l.x = x;
  l.y = y;
  l.angle = angle;
  l.length = length;
  return l;
}

TEST_F(Lasers, SweepEndsExactlyOnItsSwingFastestAtTheStart) {
  LaserRecord& l = LiveLaser(0, 0, 0, 0, 512);
  l.state = 1;
  l.sweeping = 1;
  l.sweepFrames = 70;
  l.sweepBase = 1.0;
  l.sweepSwing = M_PI / 5;
  l.sweepRadius = 60;
  l.pivotX = 320;
  l.pivotY = 100;
  double last = l.sweepBase, lastStep = 1e9;
  for (int step = 1; step <= 71; ++step) {
    LaserUpdate();
    const double moved = l.angle - last;
    EXPECT_LE(moved, lastStep + 1e-15) << "step " << step;
    lastStep = step == 1 ? 1e9 : moved;
    last = l.angle;
    EXPECT_EQ(l.sweeping, step <= 70 ? 1 : 0) << "step " << step;
  }
  EXPECT_EQ(l.angle, 1.0 + M_PI / 5);
  EXPECT_NEAR(std::hypot(l.x - 320, l.y - 100), 60, 1e-9);
  // The tip lies `length` out along the angle.
  EXPECT_NEAR(l.tipX, l.x + std::cos(l.angle) * 512, 1e-9);
  EXPECT_EQ(l.sweepStep, 71);
}

TEST_F(Lasers, CornersOutlineTheKindsQuadrilateral) {
  FillLaserKinds();
  LaserRecord& l = LiveLaser(0, 200, 100, 0, 100);
  l.kind = 1;
  l.width = 4;
  LaserUpdate();
  const double over = 100 * LaserKind[1].lengthFactor, half = 4 * LaserKind[1].widthFactor;
  const double wantX[4] = {200 - over, 200 - over, 300 + over, 300 + over};
  const double wantY[4] = {100 + half, 100 - half, 100 - half, 100 + half};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(l.cornerX[i], wantX[i], 1e-9) << i;
    EXPECT_NEAR(l.cornerY[i], wantY[i], 1e-9) << i;
  }
  EXPECT_EQ(l.tipX, 300);
  EXPECT_EQ(l.tipY, 100);
}

struct LeaveCase {
  const char* what;
  int state;
  double x, y, angle, length;
  int grace;
  bool stays;
};

TEST_F(Lasers, OnlyALiveLaserWhollyOutsideTheFieldIsRemoved) {
  const LeaveCase cases[] = {
      {"warning line far outside", 1, 2000, 2000, 0, 100, 0, true},
      {"live, far outside", 2, 2000, 2000, 0, 100, 0, false},
      {"live, across the field with both ends outside", 2, 100, 240, 0, 500, 0, true},
      {"live, diagonal across a corner", 2, 100, 60, -M_PI / 4, 200, 0, true},
      {"live, outside but within its grace", 2, 2000, 2000, 0, 100, 5, true},
      {"live, one corner inside", 2, 140, 240, 0, 40, 0, true},
      {"live, parallel to the left edge just outside", 2, 130, 100, M_PI / 2, 300, 0, false},
  };
  for (const LeaveCase& c : cases) {
    ClearLasers();
    LaserRecord& l = LiveLaser(7, c.x, c.y, c.angle, c.length);
    l.state = c.state;
    l.grace = c.grace;
    for (int f = 0; f < 3; ++f) LaserUpdate();
    EXPECT_EQ(l.state != 0, c.stays) << c.what;
  }
}

TEST_F(Lasers, MotionRunsOnBulletTimeAndItsWindow) {
  BulletSpeedLevel = 18;  // factor 3
  LaserRecord& l = LiveLaser(0, 300, 200, 0, 10);
  l.speed = 1;
  l.vy = 1;
  l.changeFrom = 3;
  l.changeUntil = 6;
  LaserUpdate();  // age 0: outside the window
  EXPECT_EQ(l.x, 303);
  EXPECT_EQ(l.y, 200);
  LaserUpdate();  // age 3
  EXPECT_EQ(l.y, 203);
  LaserUpdate();  // age 6: the window has closed
  EXPECT_EQ(l.y, 203);
  EXPECT_EQ(l.age, 9);
}

TEST_F(Lasers, FailedClaimsAndStoredIndicesOutsideThePool) {
  for (LaserRecord& l : Laser) l.state = 1;
  EXPECT_EQ(LaserNew(), -1);
  for (CurvedLaserRecord& c : CurvedLaser) c.state = 2;
  EXPECT_EQ(CurvedLaserNew(), -1);
  EXPECT_EQ(ClaimLaser(), nullptr);
  EXPECT_EQ(LaserAt(-1), nullptr);
  EXPECT_EQ(LaserAt(kLaserCount), nullptr);
  EXPECT_EQ(CurvedLaserAt(-1), nullptr);
  EXPECT_EQ(CurvedLaserAt(kCurvedLaserCount), nullptr);
  Laser[9].state = 0;
  Laser[9].speed = 5;
  EXPECT_EQ(LaserNew(), 9);
  EXPECT_EQ(Laser[9].speed, 0);
  EXPECT_EQ(LaserAt(9), &Laser[9]);
}

// A pattern keeps its lasers' indices for a whole cycle and raises, widens or moves
// them through LaserAt. Whatever took a laser away since, the pattern's next raise
// finds nothing, and the laser neither comes back nor hits; a new claim of the same
// slot belongs to its pattern as usual.
struct TakeAway {
  const char* what;
  double x, y;  // where both lasers lie
  void (*take)();
};

void KikaOverTheLasers() {
  Ch.kikaLeft = 150;
  Ch.kikaX = 320;
  Ch.kikaY = 100;
  KikaSweep();
}
void LaserUpdates() {
  LaserUpdate();
  CurvedLaserUpdate();
}

const TakeAway kTakeAways[] = {
    {"turned by the kika", 320, 100, [] { KikaOverTheLasers(); }},
    {"hit the player", 320, 364, [] { BulletsVsPlayer(); }},
    {"left the field", 3000, 3000, [] { LaserUpdates(); }},
    {"the attack ended", 320, 100, [] { ClearLasers(); }},
};

// Lies across (x, y), the player's spot or the kika's depending on the case.
void PlaceAcross(LaserRecord& l, double x, double y) {
  l.state = 2;
  l.kind = 2;
  l.width = 7;
  l.length = 100;
  l.age = 1;
  l.x = x - 50;
  l.y = y;
  l.tipX = x + 50;
  l.tipY = y;
}
void PlaceAcross(CurvedLaserRecord& c, double x, double y) {
  c.state = 2;
  c.halfWidth = 8;
  c.age = 1;
  for (int i = 0; i < kTrailPoints; ++i) {
    c.trailX[i] = x - 64 + 2 * i;
    c.trailY[i] = y;
  }
  c.x = c.trailX[0];
  c.y = c.trailY[0];
}

TEST_F(Lasers, ALaserTakenAwayStaysGoneForItsPattern) {
  for (const TakeAway& t : kTakeAways) {
    SCOPED_TRACE(t.what);
    ClearBossPools();
    ChStageStart();  // the player at (320, 364)
    Ch.invincible = 0;
    const int straight = LaserNew(), curved = CurvedLaserNew();
    ASSERT_NE(LaserAt(straight), nullptr);
    ASSERT_NE(CurvedLaserAt(curved), nullptr);
    PlaceAcross(*LaserAt(straight), t.x, t.y);
    PlaceAcross(*CurvedLaserAt(curved), t.x, t.y);
    t.take();
    EXPECT_EQ(Laser[straight].state, 0);
    EXPECT_EQ(CurvedLaser[curved].state, 0);

    // The pattern's next cycle step, as the patterns write it.
    if (LaserRecord* l = LaserAt(straight)) l->state = 2;
    if (CurvedLaserRecord* c = CurvedLaserAt(curved)) c->state = 2;
    LaserUpdates();
    EXPECT_EQ(Laser[straight].state, 0);
    EXPECT_EQ(CurvedLaser[curved].state, 0);

    // The slot is free for the next claim, which the pattern then owns again.
    EXPECT_EQ(LaserNew(), straight);
    EXPECT_EQ(CurvedLaserNew(), curved);
    ASSERT_EQ(LaserAt(straight), &Laser[straight]);
    ASSERT_EQ(CurvedLaserAt(curved), &CurvedLaser[curved]);
    LaserAt(straight)->state = 2;
    EXPECT_EQ(Laser[straight].state, 2);
  }
}

CurvedLaserRecord& OnCurve(int pathFrames) {
  CurvedLaserRecord& c = CurvedLaser[0];
  c = CurvedLaserRecord{};
  c.state = 2;
  c.mode = 1;
  c.pathFrames = pathFrames;
  c.p0x = 320, c.p0y = 100;
  c.p1x = 420, c.p1y = 100;
  c.p2x = 420, c.p2y = 300;
  c.p3x = 320, c.p3y = 300;
  c.x = 320, c.y = 100;
  for (int i = 0; i < kTrailPoints; ++i) c.trailX[i] = 320, c.trailY[i] = 100;
  return c;
}

TEST_F(Lasers, CurvedLaserLeavesItsCurveAtHalfStepsOfAgeAndItsTurnFades) {
  GameSpeed = 0.5;
  CurvedLaserRecord& c = OnCurve(10);
  int updates = 0;
  while (c.mode == 1 && updates < 100) {
    const double ageBefore = c.age;
    CurvedLaserUpdate();
    ++updates;
    if (c.mode == 1) {
      const GeoPoint p = BezierPoint(static_cast<int>(std::trunc(2 * ageBefore)), 20,
                                     {{320, 100}, {420, 100}, {420, 300}, {320, 300}});
      EXPECT_EQ(c.x, p.x);
      EXPECT_EQ(c.y, p.y);
    } else {
      EXPECT_EQ(ageBefore, 10.5);
    }
  }
  ASSERT_EQ(c.mode, 2);
  // It goes on with the speed and heading of its last step on the curve; the turn
  // is a third of its last change of heading, and fades by 2 % a frame.
  const double a0 = std::atan2(c.trailY[0] - c.trailY[1], c.trailX[0] - c.trailX[1]);
  const double a1 = std::atan2(c.trailY[1] - c.trailY[2], c.trailX[1] - c.trailX[2]);
  EXPECT_NEAR(c.turn, (a0 - a1) / 3 * 0.98, 1e-12);
  const double turn = c.turn;
  CurvedLaserUpdate();
  EXPECT_DOUBLE_EQ(c.turn, turn * 0.98);
}

// A head leaving its curve while heading left crosses the line between -pi and pi:
// its turn is the short way round, not most of a circle.
TEST_F(Lasers, CurvedLaserLeavingLeftwardTurnsTheShortWay) {
  CurvedLaserRecord& c = OnCurve(1);
  c.age = 5;  // past its curve
  // Last steps: heading just below pi, then just above -pi.
  c.x = 300, c.y = 200.1;
  c.trailX[0] = 301, c.trailY[0] = 199.9;
  c.trailX[1] = 302, c.trailY[1] = 200;
  CurvedLaserUpdate();
  ASSERT_EQ(c.mode, 2);
  EXPECT_LT(std::fabs(c.turn), 0.2);
  const double step = std::atan2(0.2, -1) - std::atan2(-0.1, -1) - 2 * M_PI;
  EXPECT_NEAR(c.turn, step / 3 * 0.98, 1e-12);
}

TEST_F(Lasers, CurveOfNoLengthGoesStraightToFreeFlight) {
  for (int frames : {0, -5}) {
    CurvedLaserRecord& c = OnCurve(frames);
    CurvedLaserUpdate();
    EXPECT_EQ(c.mode, 2) << frames;
    EXPECT_FALSE(std::isnan(c.x)) << frames;
    EXPECT_FALSE(std::isnan(c.y)) << frames;
  }
}

TEST_F(Lasers, CurvedLaserTrailAndLeavingTheField) {
  CurvedLaserRecord& c = CurvedLaser[3];
  c = CurvedLaserRecord{};
  c.state = 2;
  c.x = 300;
  c.y = 200;
  c.speed = 200;
  c.angle = 0;
  for (int i = 0; i < kTrailPoints; ++i) c.trailX[i] = 250, c.trailY[i] = 200;
  CurvedLaserUpdate();
  EXPECT_EQ(c.trailX[0], 300);  // the head before its move
  EXPECT_EQ(c.trailX[1], 250);
  EXPECT_EQ(c.x, 500);
  // The head is out, its trail still in: it stays until the last point has left.
  int frames = 1;
  while (c.state != 0 && frames < 200) {
    CurvedLaserUpdate();
    ++frames;
  }
  EXPECT_EQ(frames, 65);
  // A harmless one is never removed.
  c = CurvedLaserRecord{};
  c.state = 1;
  c.x = c.y = -1000;
  for (int i = 0; i < kTrailPoints; ++i) c.trailX[i] = c.trailY[i] = -1000;
  CurvedLaserUpdate();
  EXPECT_EQ(c.state, 1);
}

}  // namespace
