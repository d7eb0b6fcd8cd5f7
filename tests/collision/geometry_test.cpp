// The hit-test geometry: swept circles and bodies, the end profiles, the segment
// tests and the curve point, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/angles.h"
#include "core/geometry.h"
#include "stage/shot.h"

namespace {

// A step that is not finite gives no usable start for a sweep, so these two values pin the
// fallback: the target is tested against the current position alone.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of the sweep table. The heading is 0, so a step of 30 means the mover's centre came from
// (-30, 0) to (0, 0).
struct SweptCase {
  const char* what;
  double bx, by;   // target; the mover ends at (0, 0) heading right
  double ra, rb;
  double step;
  int hit;
};

TEST(SweptCircleHit, FindsTargetsOnThePathAndOnlyThere) {
  // A hit needs a distance strictly below ra + rb, and the path is swept only when the step
  // exceeds that sum. With radii 5 + 5 and step 30, a target at x = -15 lies on the path although
  // it is 15 from the end point. With step 10, a target at x = -12 is just 2 from the start of the
  // path, yet the row expects 0 because no sweep is made.
  const SweptCase cases[] = {
      {"skipped over between frames, found by the sweep", -15, 0, 5, 5, 30, 1},
      {"beside the path", -15, 12, 5, 5, 30, 0},
      {"behind the start of the path", -45, 0, 5, 5, 30, 0},
      {"at the current position", 3, 0, 5, 5, 30, 1},
      {"step equal to the radii: current position only", -12, 0, 5, 5, 10, 0},
      {"step equal to the radii, target at the current position", -8, 0, 5, 5, 10, 1},
      {"touching exactly is no hit", 10, 0, 5, 5, 0, 0},
      {"no size: nothing to sweep by", -15, 0, 0, 0, 30, 0},
      {"infinite speed tests the current position", -15, 0, 5, 5, kInf, 0},
      {"infinite speed, target here", 2, 0, 5, 5, kInf, 1},
      {"NaN speed", 2, 0, 5, 5, kNaN, 1},
      {"huge speed tests the current position", -15, 0, 5, 5, 1e12, 0},
      {"negative speed", -15, 0, 5, 5, -30, 0},
  };
  for (const SweptCase& c : cases)
    EXPECT_EQ(SweptCircleHit(0, 0, c.bx, c.by, c.ra, c.rb, c.step, 0), c.hit) << c.what;
}

TEST(SweptCircleHit, SweepFollowsTheHeading) {
  // Moving down (pi/2) 40 pixels: a target 20 above the end was passed through.
  EXPECT_EQ(SweptCircleHit(100, 100, 100, 80, 3, 3, 40, kPi / 2), 1);
  // The sweep looks back along the heading, from y = 100 to y = 60. A target 20 beyond the end has
  // not been reached, and 20 exceeds the radii's 3 + 3.
  EXPECT_EQ(SweptCircleHit(100, 100, 100, 120, 3, 3, 40, kPi / 2), 0);
}

struct ShapedCase {
  const char* what;
  BodyShape shape;
  double px, py, r;
  int hit;
};

// Axis from A = (0, 0) to B = (100, 0), half-width 10.
TEST(ShapedSegmentHit, EndsAndProfiles) {
  // The initializers follow the field order used in ShapeOf: open head, open tail, head profile,
  // tail profile, then where along the axis (0 at A, 1 at B) the head region ends and the tail
  // region starts.
  const BodyShape plain{0, 0, 0, 0, 0.5, 0.5};
  const BodyShape open{1, 1, 0, 0, 0.5, 0.5};
  // In most rows the reach is the body's half-width at that point plus r, and touching is a miss.
  // For the pointed head, v = 0.25 is halfway through a region ending at 0.5, so the half-width is
  // 5 and the reach 6: 5.9 hits, 6.1 misses. The elliptic head has 10 * sqrt(1 - 0.25) = 8.66
  // there, so the limit of 9.66 falls between 9.6 and 9.7. The hooks are lopsided, the head wide
  // towards negative y and the tail towards positive y.
  const ShapedCase cases[] = {
      {"closed head: nothing beyond it, however close", plain, -0.5, 0, 5, 0},
      {"closed tail", plain, 100.5, 0, 5, 0},
      {"open head: a cap around A", open, -12, 0, 3, 1},
      {"open head: the cap is the half-width", open, -13, 0, 3, 0},
      {"open tail", open, 110, 3, 1, 1},
      {"middle, inside", plain, 50, 12.9, 3, 1},
      {"middle, touching exactly", plain, 50, 13, 3, 0},
      // v = 0.25 in a head region up to 0.5.
      {"pointed head narrows", {0, 0, 1, 0, 0.5, 0.5}, 25, 5.9, 1, 1},
      {"pointed head, outside", {0, 0, 1, 0, 0.5, 0.5}, 25, 6.1, 1, 0},
      {"elliptic head", {0, 0, 2, 0, 0.5, 0.5}, 25, 9.6, 1, 1},
      {"elliptic head, outside", {0, 0, 2, 0, 0.5, 0.5}, 25, 9.7, 1, 0},
      {"wide head", {0, 0, 3, 0, 0.5, 0.5}, 25, 99, 1, 1},
      {"wide head stops at its end", {0, 0, 3, 0, 0.5, 0.5}, 75, 20, 1, 0},
      {"hook head, wide side", {0, 0, 4, 0, 0.5, 0.5}, 25, -50, 1, 1},
      {"hook head, narrow side", {0, 0, 4, 0, 0.5, 0.5}, 25, 12, 1, 0},
      {"star head at its middle", {0, 0, 5, 0, 0.6545084971874737, 1}, 50, 6.2, 1, 1},
      {"star head, outside", {0, 0, 5, 0, 0.6545084971874737, 1}, 50, 6.3, 1, 0},
      {"star point has a hollow", {0, 0, 5, 0, 0.6545084971874737, 1}, 0, 3, 5, 0},
      {"notch head: hollow on the axis", {0, 0, 6, 0, 1, 1}, 75, 0, 1, 0},
      {"notch head: the rim", {0, 0, 6, 0, 1, 1}, 75, 7, 1, 1},
      {"notch head: outside", {0, 0, 6, 0, 1, 1}, 75, 9, 1, 0},
      // v = 0.75 in a tail region from 0.5.
      {"pointed tail", {0, 0, 0, 1, 0.5, 0.5}, 75, 5.9, 1, 1},
      {"pointed tail, outside", {0, 0, 0, 1, 0.5, 0.5}, 75, 6.1, 1, 0},
      {"elliptic tail", {0, 0, 0, 2, 0.5, 0.5}, 75, 9.6, 1, 1},
      {"elliptic tail, outside", {0, 0, 0, 2, 0.5, 0.5}, 75, 9.7, 1, 0},
      {"wide tail", {0, 0, 0, 3, 0.5, 0.5}, 75, 99, 1, 1},
      {"hook tail, wide side", {0, 0, 0, 4, 0.5, 0.5}, 75, 50, 1, 1},
      {"hook tail, narrow side", {0, 0, 0, 4, 0.5, 0.5}, 75, -12, 1, 0},
      {"star tail", {0, 0, 0, 5, 0, 0.5}, 75, 2.6, 1, 1},
      {"star tail, outside", {0, 0, 0, 5, 0, 0.5}, 75, 2.7, 1, 0},
      {"notch tail: hollow on the axis", {0, 0, 0, 6, 0, 0}, 25, 0, 1, 0},
      {"notch tail: the rim", {0, 0, 0, 6, 0, 0}, 25, 7, 1, 1},
      {"notch tail: outside", {0, 0, 0, 6, 0, 0}, 25, 9, 1, 0},
      {"unknown profile is plain", {0, 0, 77, -3, 0.5, 0.5}, 25, 10.9, 1, 1},
  };
  for (const ShapedCase& c : cases)
    EXPECT_EQ(ShapedSegmentHit(c.shape, 0, 0, 100, 0, 10, c.px, c.py, c.r), c.hit) << c.what;
}

// With A equal to B there is no axis to place the target along, so the closed ends do not apply.
// The reach is 2 + 1 = 3 around (5, 5): 2.9 away hits, exactly 3 misses.
TEST(ShapedSegmentHit, ZeroLengthBodyIsACircle) {
  const BodyShape plain{0, 0, 0, 0, 0.5, 0.5};
  EXPECT_EQ(ShapedSegmentHit(plain, 5, 5, 5, 5, 2, 5, 7.9, 1), 1);
  EXPECT_EQ(ShapedSegmentHit(plain, 5, 5, 5, 5, 2, 5, 8, 1), 0);
}

// Reads the global kind table, so FillBulletKinds must have run first. The index is not checked
// here.
BodyShape ShapeOf(int kind) {
  const BulletKindRecord& k = BulletKind[kind];
  return BodyShape{k.openHead, k.openTail, k.headType, k.tailType, k.headEnd, k.tailStart};
}

// A bullet of `kind` at the origin heading right: rear end A, front end B.
int BulletBodyHit(int kind, double px, double py, double r) {
  // The body is centred on the origin. Since A is the rear, the head fields shape the rear of the
  // bullet and the tail fields its front.
  const double h = BulletKind[kind].halfLength;
  return ShapedSegmentHit(ShapeOf(kind), -h, 0, h, 0, BulletKind[kind].radius, px, py, r);
}

TEST(ShapedSegmentHit, HammerAndNeedleBullets) {
  // These are plain tests without a fixture, so the table has to be filled here before
  // BulletBodyHit reads it.
  FillBulletKinds();
  // The hammer's front quarter is 10 wide, the rest 1.
  EXPECT_EQ(BulletBodyHit(7, 8, 10.4, 0.5), 1);
  EXPECT_EQ(BulletBodyHit(7, 8, 10.6, 0.5), 0);
  EXPECT_EQ(BulletBodyHit(7, 0, 1.4, 0.5), 1);
  EXPECT_EQ(BulletBodyHit(7, 0, 1.6, 0.5), 0);
  // The needle: 2 at its middle, a quarter ellipse down to 0 at each end.
  const double atQuarter = 2 * std::sqrt(1 - 0.25);  // v = 0.25 and 0.75
  // The needle runs from x = -25 to 25, so these two points sit at v = 0.25 and 0.75, halfway into
  // each tapering half. Checking both shows that the ends are symmetric.
  for (double x : {-12.5, 12.5}) {
    EXPECT_EQ(BulletBodyHit(13, x, atQuarter + 0.99, 1), 1) << x;
    EXPECT_EQ(BulletBodyHit(13, x, atQuarter + 1.01, 1), 0) << x;
  }
  EXPECT_EQ(BulletBodyHit(13, 0, 2.99, 1), 1);
  // The half-width is 0 at the very end, which leaves the target's own radius of 1 as the reach.
  EXPECT_EQ(BulletBodyHit(13, -25, 0.99, 1), 1);
  EXPECT_EQ(BulletBodyHit(13, -25, 1.01, 1), 0);
}

TEST(SweptShapedHit, SweepsTheWholeBody) {
  const BodyShape plain{0, 0, 0, 0, 0.5, 0.5};
  // A 2-wide body across x = -10..10 that moved 40 down: a target 20 above it.
  EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 2, 5, 80, 1, 40, kPi / 2), 1);
  // The same target without the sweep is 20 from the body against a reach of 3, so the hit above
  // comes from the sweep.
  EXPECT_EQ(ShapedSegmentHit(plain, -10, 100, 10, 100, 2, 5, 80, 1), 0);
  // The swept path starts at y = 60, and a target at y = 50 is 10 short of it.
  EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 2, 5, 50, 1, 40, kPi / 2), 0);
  // No sweep for a step within the width, a zero width, or speeds no play makes.
  EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 2, 5, 96.9, 1, 2, kPi / 2), 0);
  // At zero width there is no sweep at all, although the target lies on the 40 pixels just
  // travelled.
  EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 0, 5, 80, 1, 40, kPi / 2), 0);
  // Each unusable step is checked twice: the target on the path is missed, while one at y = 101,
  // within the reach of 3 of the current body, is still hit.
  for (double step : {kInf, kNaN, 1e15}) {
    EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 2, 5, 80, 1, step, kPi / 2), 0) << step;
    EXPECT_EQ(SweptShapedHit(plain, -10, 100, 10, 100, 2, 5, 101, 1, step, kPi / 2), 1) << step;
  }
}

TEST(PointSegmentHit, NoEndCaps) {
  EXPECT_EQ(PointSegmentHit(0, 0, 10, 0, 2, 5, 2.9, 1), 1);
  EXPECT_EQ(PointSegmentHit(0, 0, 10, 0, 2, 5, 3, 1), 0);
  // Being on the axis does not help past an end: 0.1 outside misses, although the half-width and
  // radius would cover it.
  EXPECT_EQ(PointSegmentHit(0, 0, 10, 0, 2, -0.1, 0, 1), 0);
  EXPECT_EQ(PointSegmentHit(0, 0, 10, 0, 2, 10.1, 0, 1), 0);
  EXPECT_EQ(PointSegmentHit(4, 4, 4, 4, 2, 4, 6.9, 1), 1);  // a point: a circle
}

TEST(SegmentsCross, OnlyStrictCrossings) {
  // Each row is tested against the segment from (0, 0) to (10, 0). Sharing a single point or
  // overlapping along the line counts as no crossing.
  struct Case {
    const char* what;
    double x3, y3, x4, y4;
    int cross;
  } cases[] = {
      {"an X", 5, -5, 5, 5, 1},
      {"ends on the segment", 5, 0, 5, 5, 0},
      {"short of it", 5, 1, 5, 5, 0},
      {"beyond its end", 12, -5, 12, 5, 0},
      {"parallel", 0, 1, 10, 1, 0},
      {"collinear overlap", 2, 0, 8, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentsCross(0, 0, 10, 0, c.x3, c.y3, c.x4, c.y4), c.cross) << c.what;
}

TEST(LineCross, SlopesAndTheVerticalCase) {
  GeoPoint p = LineCross(0, 0, 10, 10, 0, 10, 10, 0);
  EXPECT_DOUBLE_EQ(p.x, 5);
  EXPECT_DOUBLE_EQ(p.y, 5);
  // A vertical line is taken as horizontal: two slopes of 0 give the mean x.
  p = LineCross(3, 0, 3, 10, 0, 4, 10, 4);
  // The mean is over all four x values: (3 + 3 + 0 + 10) / 4 = 4.
  EXPECT_DOUBLE_EQ(p.x, 4);
  EXPECT_DOUBLE_EQ(p.y, 0);
}

TEST(BezierPoint, EndsMiddleAndZeroDenominator) {
  // The curve is a cubic at t = num / den. At 10/20 the weights are 1, 3, 3, 1 over 8, giving
  // (22.5, 8.5); at 1/3 they are 8, 12, 6, 1 over 27. With a zero denominator, a positive num
  // gives the last control point, and zero or a negative num the first.
  const BezierControl c{{0, 0}, {10, 40}, {30, -20}, {60, 8}};
  struct Case {
    int num, den;
    double x, y;
  } cases[] = {
      {0, 20, 0, 0},
      {20, 20, 60, 8},
      {10, 20, (0 + 30 + 90 + 60) / 8.0, (0 + 120 - 60 + 8) / 8.0},
      {1, 3, (8 * 0 + 12 * 10 + 6 * 30 + 60) / 27.0, (12 * 40 - 6 * 20 + 8) / 27.0},
      {0, 0, 0, 0},
      {-4, 0, 0, 0},
      {5, 0, 60, 8},
  };
  for (const auto& k : cases) {
    const GeoPoint p = BezierPoint(k.num, k.den, c);
    // A tolerance is used because thirds have no exact binary form.
    EXPECT_NEAR(p.x, k.x, 1e-12) << k.num << "/" << k.den;
    EXPECT_NEAR(p.y, k.y, 1e-12) << k.num << "/" << k.den;
  }
}

TEST(SmallHelpers, OrientationNearestAndMotionAngle) {
  EXPECT_EQ(Orientation(0, 0, 10, 0, 5, 3), 1);
  EXPECT_EQ(Orientation(0, 0, 10, 0, 5, -3), -1);
  // The line is treated as endless: a point beyond the segment's end but in line with it still
  // gives 0.
  EXPECT_EQ(Orientation(0, 0, 10, 0, 20, 0), 0);

  GeoPoint n = SegmentNearest(0, 0, 10, 0, 4, 7);
  EXPECT_DOUBLE_EQ(n.x, 4);
  EXPECT_DOUBLE_EQ(n.y, 0);
  // Projections that fall outside the segment are clamped to its nearer end, x = 0 here and x = 10
  // below.
  n = SegmentNearest(0, 0, 10, 0, -5, 7);
  EXPECT_DOUBLE_EQ(n.x, 0);
  n = SegmentNearest(0, 0, 10, 0, 50, 7);
  EXPECT_DOUBLE_EQ(n.x, 10);
  n = SegmentNearest(3, 3, 3, 3, 50, 7);
  EXPECT_DOUBLE_EQ(n.x, 3);

  // The angle is that of the polar velocity plus the (vx, vy) drift. No motion at all yields
  // straight up, where a bare atan2(0, 0) would give 0.
  EXPECT_DOUBLE_EQ(MotionAngle(0, 0, 0, 0), -kPi / 2);
  EXPECT_DOUBLE_EQ(MotionAngle(kPi, 2, 2, 1), kPi / 2);  // (-2 + 2, 0 + 1)
  EXPECT_NEAR(MotionAngle(kPi / 2, 3, 0, 0), kPi / 2, 1e-15);
}

}  // namespace
